// Content bundle load cost: open a 10 MiB bundle file, check its index and read
// one table, through the content cipher's stream and through a plain file
// stream; and the same with every asset read (every byte deciphered).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "boot/content/ContentCipher.h"
#include "boot/content/ScrambledFileStream.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"

namespace {

namespace fs = std::filesystem;

// Builds one bundle image, saves it to the temporary directory as plain bytes and again after
// ContentCipher::Encode, and times loading through either stream. Files() owns the pair for the
// whole process, and Open picks the stream and path from its template flag. Both benchmarks run
// with both flags on the same content, so the gap between the two timings is what the scrambled
// stream costs over the plain one.
struct BenchFiles {
    fs::path plain;
    fs::path scrambled;
    std::size_t bytes = 0;

    BenchFiles() {
        std::vector<std::uint8_t> pairs;
        // A flat list of byte and substitute: 0 gives 11, 1 gives 84, 4 gives 47. Since 73 is odd,
        // no two bytes share a substitute, so the mapping can be undone.
        for (int s = 0; s < 256; ++s) {
            pairs.push_back(static_cast<std::uint8_t>(s));
            pairs.push_back(static_cast<std::uint8_t>((s * 73 + 11) % 256));
        }
        game::ContentCipher::Reset();
        game::ContentCipher::BuildTables(pairs);

        engine::BundleWriter writer;
        std::string table = "[";
        for (int i = 0; i < 2000; ++i) {
            table += (i ? ",{" : "{") + std::string("\"ItemID\":") + std::to_string(110110000 + i * 1000) +
                     ",\"Name\":\"Item " + std::to_string(i) + "\"}";
        }
        table += "]";
        writer.AddText(engine::AssetKind::Table, "item_org_us.tbl", table);
        std::vector<std::uint8_t> blob(16 * 1024);
        // 640 clips of 16 KiB make up the 10 MiB; the table adds little to that. The fill wraps at
        // 256, so clip 0 and clip 256 hold equal bytes under different names.
        for (int i = 0; i < 640; ++i) {
            for (std::size_t k = 0; k < blob.size(); ++k) {
                blob[k] = static_cast<std::uint8_t>(k * 31 + i);
            }
            writer.Add(engine::AssetKind::Audio, "clip_" + std::to_string(i), blob);
        }
        auto image = writer.Finish();
        bytes = image.size();
        auto dir = fs::temp_directory_path();
        // The process id keeps two runs at the same time from overwriting or removing each other's
        // files.
        plain = dir / ("bench_bundle_plain_" + std::to_string(::getpid()) + ".v");
        scrambled = dir / ("bench_bundle_scrambled_" + std::to_string(::getpid()) + ".v");
        Write(plain, image);
        // Encode changes the image in place, so the plain copy has to be on disk before this call.
        game::ContentCipher::Encode(image);
        Write(scrambled, image);
    }
    ~BenchFiles() {
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::error_code ec;
        fs::remove(plain, ec);
        fs::remove(scrambled, ec);
    }

    // The stream is a temporary, so it is flushed and closed when the statement ends and the file
    // can be opened right after.
    static void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// The local static is built on the first call and destroyed at normal exit, which is when the
// files go away.
BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

template <bool Scrambled>
std::shared_ptr<engine::AssetBundle> Open() {
    std::unique_ptr<engine::ByteStream> stream;
    if (Scrambled) {
        stream = std::make_unique<game::ScrambledFileStream>(Files().scrambled);
    } else {
        stream = std::make_unique<engine::FileStream>(Files().plain);
    }
    return engine::AssetBundle::LoadFromStream(std::move(stream));
}

// The bundle is opened afresh in each iteration, so the time covers opening as well as the one
// read.
template <bool Scrambled>
void BM_OpenAndReadOneTable(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = Open<Scrambled>();
        auto table = bundle->template LoadAsset<engine::TextAsset>("item_org_us.tbl");
        benchmark::DoNotOptimize(table->Text().size());
    }
}

template <bool Scrambled>
void BM_OpenAndReadEveryAsset(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = Open<Scrambled>();
        std::size_t total = 0;
        for (const auto& name : bundle->GetAllAssetNames()) {
            total += bundle->ReadAssetBytes(name).size();
        }
        benchmark::DoNotOptimize(total);
    }
    // The rate is based on the size of the whole image, index included, not on the summed asset
    // sizes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Files().bytes));
}

BENCHMARK_TEMPLATE(BM_OpenAndReadOneTable, true)
    ->Name("BundleLoad/OneTable/Cipher")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OpenAndReadOneTable, false)
    ->Name("BundleLoad/OneTable/Plain")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OpenAndReadEveryAsset, true)
    ->Name("BundleLoad/EveryAsset/Cipher")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenAndReadEveryAsset, false)
    ->Name("BundleLoad/EveryAsset/Plain")
    ->Unit(benchmark::kMillisecond);

}  // namespace
