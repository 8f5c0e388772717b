// Cost of the wire codec next to what the hardware and the libraries below
// it allow: each BM_X has a BM_Limit_* on the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "net/CompressDecompressController.h"
#include "net/PacketReader.h"
#include "net/PacketWrappers.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Times framing, encryption and gzip of the wire codec, and beside them memcpy, libcrypto and zlib
// doing comparable work on equally sized data. Inputs are made before the timed loops from fixed
// seeds, so runs see the same bytes. Pseudorandom fills payloads and Bundle chains framed payloads
// into a batch for the gzip pairs. Rates count the nominal size given by Arg, not the framed or
// compressed size, so a codec figure can be read directly against its limit.
Bytes Pseudorandom(std::size_t n, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    Bytes out(n);
    // Values stay in 0 to 31, about five bits of information per byte, so gzip can gain from
    // shorter codes but finds few long repeats.
    for (auto& b : out) {
        // Small values, as game fields mostly are, so gzip has something to find.
        b = static_cast<uint8_t>(rng() % 32);
    }
    return out;
}

// Key and IV are 16 bytes each, as AES-128 in CBC mode requires. The codec and the raw libcrypto
// runs share them.
const Bytes kKey(16, 0x2A);
const Bytes kIv(16, 0x17);

void BM_FrameBuild(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Two bytes of the nominal size are left for what the writer puts ahead of the body. The
    // argument must be at least 2, or the unsigned subtraction wraps to a huge size.
    const Bytes body = Pseudorandom(n - 2);
    for (auto _ : state) {
        vnet::PacketWriter w(vnet::Packets::MOVE);
        w.WriteBytes(body);
        benchmark::DoNotOptimize(w.ToArrayP().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_FrameBuild)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);

void BM_FrameParse(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Bytes payload = Pseudorandom(n);
    // The first two bytes are set by hand, so the start of the payload does not depend on the
    // generator.
    payload[0] = 30;
    payload[1] = 0;
    const Bytes frame = vnet::Packet::Frame(payload);
    for (auto _ : state) {
        vnet::PacketWrappers::ForEachFrame(frame, [](std::span<const uint8_t> p) {
            vnet::PacketReader r(p, true);
            int64_t sum = 0;
            // Reading stops once fewer than four bytes remain, so a tail of one to three bytes is
            // left alone and no read runs past the payload.
            while (r.Remaining() >= 4) {
                sum += r.ReadInt();
            }
            benchmark::DoNotOptimize(sum);
            return true;
        });
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_FrameParse)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);

void BM_Limit_Memcpy(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // Copies as many bytes as a whole frame has, overhead included, while the rate below still
    // counts n as the frame benchmarks do.
    const Bytes src = Pseudorandom(n + vnet::Packet::kFrameOverhead);
    Bytes dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_Limit_Memcpy)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);

void BM_Encrypt(benchmark::State& state) {
    const Bytes payload = Pseudorandom(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vnet::CompressDecompressController::Encrypt(payload, kKey, kIv).data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Encrypt)->Arg(1024);

void BM_Decrypt(benchmark::State& state) {
    // The ciphertext is made once outside the loop, so only decryption is timed.
    const Bytes cipher = vnet::CompressDecompressController::Encrypt(
        Pseudorandom(static_cast<std::size_t>(state.range(0))), kKey, kIv);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vnet::CompressDecompressController::Decrypt(cipher, kKey, kIv).data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Decrypt)->Arg(1024);

// The same cipher straight through libcrypto, one context reused.
void RawAes(benchmark::State& state, bool encrypt) {
    const Bytes in = Pseudorandom(static_cast<std::size_t>(state.range(0)));
    Bytes out(in.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int len = 0;
        int fin = 0;
        // Each pass sets key and IV again, because CBC carries chaining state from one message to
        // the next. Key setup is therefore part of the time; allocating the context is not.
        EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), kIv.data(), encrypt ? 1 : 0);
        // This follows the init call because it applies to the cipher just set up. Without padding
        // the input must be whole 16-byte blocks: 1024 bytes are 64 of them. It also lets the
        // decrypt run take arbitrary bytes, which a padding check at the end would almost surely
        // reject.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size()));
        EVP_CipherFinal_ex(ctx, out.data() + len, &fin);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}

void BM_Limit_OpenSSL_AES128CBC_Encrypt(benchmark::State& state) {
    RawAes(state, true);
}
BENCHMARK(BM_Limit_OpenSSL_AES128CBC_Encrypt)->Arg(1024);
void BM_Limit_OpenSSL_AES128CBC_Decrypt(benchmark::State& state) {
    RawAes(state, false);
}
BENCHMARK(BM_Limit_OpenSSL_AES128CBC_Decrypt)->Arg(1024);

// A batch of whole frames as a server would bundle them.
Bytes Bundle(std::size_t total) {
    Bytes frames;
    uint32_t seed = 1;
    while (frames.size() < total) {
        const std::size_t n = std::min<std::size_t>(40 + seed % 200, total - frames.size());
        // Too little room remains for the overhead and a two-byte payload, so zeros fill the batch
        // up to its size.
        if (n < vnet::Packet::kFrameOverhead + 2) {
            frames.resize(total, 0);
            break;
        }
        // The seed advances per frame, which gives neighbouring frames different contents as well
        // as different lengths.
        const Bytes f = vnet::Packet::Frame(Pseudorandom(n - vnet::Packet::kFrameOverhead, seed++));
        frames.insert(frames.end(), f.begin(), f.end());
    }
    return frames;
}

void BM_GzipBundle(benchmark::State& state) {
    const Bytes frames = Bundle(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vnet::PacketWrappers::CompressFrames(frames).data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_GzipBundle)->Arg(20000);

void BM_GunzipBundle(benchmark::State& state) {
    const Bytes wrapper =
        vnet::PacketWrappers::CompressFrames(Bundle(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        // The callback only checks for an empty payload, so the time goes to unpacking and
        // splitting, not to handling packets.
        std::size_t delivered = vnet::PacketWrappers::DecompressFrames(
            wrapper, [](std::span<const uint8_t> p) { return !p.empty(); });
        benchmark::DoNotOptimize(delivered);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_GunzipBundle)->Arg(20000);

void BM_Limit_Zlib_Gzip(benchmark::State& state) {
    const Bytes in = Bundle(static_cast<std::size_t>(state.range(0)));
    // compressBound assumes the smaller zlib wrapper; the extra 64 bytes leave room for the gzip
    // header and trailer, so one deflate call can finish the stream.
    Bytes out(compressBound(static_cast<uLong>(in.size())) + 64);
    for (auto _ : state) {
        // Zeroed fields select zlib's default allocators, and must be set before the init call.
        // Init and end sit inside the loop, so setting up the state counts as part of each
        // bundle's cost.
        z_stream s{};
        // 15 is the largest window, 32 KiB, and adding 16 asks for a gzip wrapper instead of a
        // zlib one.
        deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // The cast only satisfies the field's non-const type; deflate does not write to its input.
        s.next_in = const_cast<Bytef*>(in.data());
        s.avail_in = static_cast<uInt>(in.size());
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        deflate(&s, Z_FINISH);
        deflateEnd(&s);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Limit_Zlib_Gzip)->Arg(20000);

void BM_Limit_Zlib_Gunzip(benchmark::State& state) {
    // Compress supplies the bare stream here, since the decoder below is set to accept gzip format
    // only.
    const Bytes in =
        vnet::CompressDecompressController::Compress(Bundle(static_cast<std::size_t>(state.range(0))));
    // The unpacked size is known to be the argument, so the buffer holds all of it and a single
    // Z_FINISH call suffices.
    Bytes out(static_cast<std::size_t>(state.range(0)) + 64);
    for (auto _ : state) {
        z_stream s{};
        inflateInit2(&s, 15 + 16);
        s.next_in = const_cast<Bytef*>(in.data());
        s.avail_in = static_cast<uInt>(in.size());
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        inflate(&s, Z_FINISH);
        inflateEnd(&s);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_Limit_Zlib_Gunzip)->Arg(20000);

}  // namespace
