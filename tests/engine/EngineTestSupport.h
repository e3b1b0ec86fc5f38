#pragma once

#include "engine/Engine.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

// A fresh engine per test, driven headless.
class EngineTest : public ::testing::Test {
protected:
    engine::testing::HeadlessDriver driver;

    // A running scene to hang nodes on.
    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        driver.runScene(scene);
        return scene;
    }
};

// Keeps every vertex it is given, per draw call.
class CapturingRenderer : public engine::NullRenderer {
public:
    struct Call {
        const engine::TextureHandle* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        bool toTarget;
    };
    std::vector<Call> calls;
    int depth = 0;

    void beginFrame() override {
        NullRenderer::beginFrame();
        calls.clear();
    }
    void drawTriangles(engine::TextureHandle* texture, const engine::Vertex* v, int nv, const int* idx,
                       int ni) override {
        NullRenderer::drawTriangles(texture, v, nv, idx, ni);
        calls.push_back(
            {texture, std::vector<engine::Vertex>(v, v + nv), std::vector<int>(idx, idx + ni), depth > 0});
    }
    void pushRenderTarget(engine::TextureHandle* t, engine::Color4B c) override {
        ++depth;
        NullRenderer::pushRenderTarget(t, c);
    }
    void popRenderTarget() override {
        --depth;
        NullRenderer::popRenderTarget();
    }
};

// A temporary folder removed at the end of the test.
using TempDir = testsupport::ScratchFolder;

// Assets read from a scratch folder, with every log line kept for checking.
class AssetFolderTest : public EngineTest {
protected:
    TempDir assets;
    std::vector<std::string> logLines;

    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(assets.path());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

// Smallest PNG header that gives a size (enough for the null renderer).
std::string pngHeader(int width, int height);

} // namespace enginetest
