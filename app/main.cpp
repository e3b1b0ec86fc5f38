#include <cstdio>
namespace velorine { const char* versionString(); }
int main() { std::printf("velorine %s\n", velorine::versionString()); return 0; }
