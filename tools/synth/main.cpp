// velorine_synth RECIPE OUT.wav
//
// Renders a sound recipe (see Recipe.h and the recipes under assets/sound)
// into a 16-bit mono WAV file.
#include "Synth.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Reads the whole recipe into memory, parses it, renders it and writes the result in one go. Exits
// with 2 for a wrong argument count, 1 for a failed read, parse or write. The output is opened
// only after parsing and rendering, so a rejected recipe leaves an existing WAV untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velorine_synth RECIPE OUT.wav\n");
        return 2;
    }
    const std::string recipePath = argv[1];
    const std::string outPath = argv[2];
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "velorine_synth: %s: cannot read the recipe\n", recipePath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    tools::Recipe recipe;
    std::string error;
    if (!tools::parseRecipe(text.str(), recipePath, recipe, error)) {
        std::fprintf(stderr, "velorine_synth: %s\n", error.c_str());
        return 1;
    }
    const auto bytes = tools::wavBytes(tools::render(recipe), recipe.rate);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Stream errors stick, so this one test after close covers a failed open, write or final
    // flush.
    if (!out) {
        std::fprintf(stderr, "velorine_synth: %s: cannot write\n", outPath.c_str());
        std::remove(outPath.c_str());
        return 1;
    }
    return 0;
}
