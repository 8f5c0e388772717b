// vc-packer <content source folder> <output folder>
// Run by the build; see Packer.h for what it writes.
#include <cstdio>
#include <exception>

#include "content/packer/Packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vc-packer <content source folder> <output folder>\n");
        return 2;
    }
    try {
        auto result = packer::Pack(argv[1], argv[2]);
        std::uint64_t total = 0;
        for (const auto& b : result.bundles) {
            total += b.size;
        }
        std::printf("vc-packer: %zu bundles, %llu bytes, into %s/packed\n", result.bundles.size(),
                    static_cast<unsigned long long>(total), argv[2]);
        return 0;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "vc-packer: %s\n", ex.what());
        return 1;
    }
}
