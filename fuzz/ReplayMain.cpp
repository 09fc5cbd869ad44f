// Runs a fuzz target on given files, or on every file of given directories,
// once each: the corpus as a regression test where libFuzzer is not linked.
// Fails when an argument names nothing, or when no input at all was run, so a
// mistyped corpus path cannot pass as an empty success.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> read{std::istreambuf_iterator<char>(file),
                                 std::istreambuf_iterator<char>()};
    // A copy of exactly the input's size, so that a read past its end is
    // caught under AddressSanitizer as it would be under libFuzzer.
    const std::vector<uint8_t> input(read.begin(), read.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv) {
    std::size_t inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path argument = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(argument))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else if (std::filesystem::is_regular_file(argument)) {
            files.push_back(argument);
        } else {
            std::fprintf(stderr, "no such file or directory: %s\n", argv[i]);
            return 2;
        }
        for (const auto& file : files) {
            RunOne(file);
            ++inputs;
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "usage: %s <input file or corpus directory>...\n", argv[0]);
        return 2;
    }
    std::printf("%zu inputs run, no check failed\n", inputs);
    return 0;
}
