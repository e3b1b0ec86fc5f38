namespace velorine {
// The version text shown by --version; set by the build.
const char* versionString() {
    return VELORINE_VERSION;
}
} // namespace velorine
