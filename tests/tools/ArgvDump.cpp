// A program for the start tests: writes its working directory and every
// argument, each ended by a zero byte, to the file that TQ_ARGV_OUT names
// (through a temporary file and a rename, so a reader sees all or nothing).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* out = std::getenv("TQ_ARGV_OUT");
    if (!out) return 2;
    std::string data;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) data += cwd;
    data += '\0';
    for (int i = 1; i < argc; ++i) {
        data += argv[i];
        data += '\0';
    }
    std::string temp = std::string(out) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return 3;
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    return std::rename(temp.c_str(), out) == 0 ? 0 : 4;
}
