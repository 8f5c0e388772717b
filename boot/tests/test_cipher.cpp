/*
 * Exercises the content cipher in its two forms, the byte substitution tables and the keyed AES
 * functions, along with the text format the substitution pairs are read from. The cipher is a set
 * of static functions over shared tables and a shared key suffix, so a fixture resets it around
 * each test. Most table tests first build a known permutation with BuildTables and then compare
 * Decode and Encode with values computed by the same formula. The parameterized suite feeds in
 * pair lists that must be refused and checks that nothing was changed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "boot/content/ContentCipher.h"

namespace {

using game::CipherError;
using game::ContentCipher;
using Bytes = std::vector<std::uint8_t>;

// Resetting on both sides means that no test depends on the order of execution, and that the
// tables and key suffix set here do not leak into other tests in the same process.
class ContentCipherTest : public ::testing::Test {
protected:
    void SetUp() override { ContentCipher::Reset(); }
    void TearDown() override { ContentCipher::Reset(); }

    // Pairs of a permutation: stored byte s stands for plain (s * 7 + 3) mod 256.
    static Bytes PermutationPairs() {
        Bytes pairs;
        for (int s = 0; s < 256; ++s) {
            pairs.push_back(static_cast<std::uint8_t>(s));
            // 7 and 256 share no factor, so the 256 results are all different. Stored byte 100
            // stands for 703 mod 256 = 191.
            pairs.push_back(static_cast<std::uint8_t>((s * 7 + 3) % 256));
        }
        return pairs;
    }
};

TEST_F(ContentCipherTest, FullPermutationDecodesAndEncodesEveryByte) {
    ContentCipher::BuildTables(PermutationPairs());
    EXPECT_TRUE(ContentCipher::TablesReady());
    Bytes all(256);
    // Each position holds its own index, so after decoding, bytes[s] is exactly what stored byte s
    // stands for, and all 256 table entries are covered in one pass.
    std::iota(all.begin(), all.end(), 0);
    Bytes bytes = all;
    ContentCipher::Decode(bytes);
    for (int s = 0; s < 256; ++s) {
        EXPECT_EQ(bytes[s], (s * 7 + 3) % 256);
    }
    // Encoding the decoded bytes must give back the starting sequence, which proves that the two
    // tables are inverses of each other.
    ContentCipher::Encode(bytes);
    EXPECT_EQ(bytes, all);
}

struct RefusedCase {
    const char* what;
    Bytes pairs;
};

// Combines the resetting fixture with a parameter, so each refused list meets empty tables, and
// the all-zero check below can tell a partial write from none.
class ContentCipherRefusal : public ContentCipherTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ContentCipherRefusal, LeavesTablesUntouchedAndNotReady) {
    EXPECT_THROW(ContentCipher::BuildTables(GetParam().pairs), CipherError) << GetParam().what;
    EXPECT_FALSE(ContentCipher::TablesReady());
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(ContentCipher::DecodeTable()[b], 0);
        ASSERT_EQ(ContentCipher::EncodeTable()[b], 0);
    }
    // Decoding without complete tables must throw before it touches the buffer; zeroed tables
    // would otherwise turn the content into zeros.
    Bytes some = {1, 2, 3};
    EXPECT_THROW(ContentCipher::Decode(some), CipherError);
    EXPECT_EQ(some, (Bytes{1, 2, 3}));
}

Bytes WithTwoStoredBytesForOnePlain() {
    Bytes pairs;
    for (int s = 0; s < 256; ++s) {
        pairs.push_back(static_cast<std::uint8_t>(s));
        // Stored bytes 8 and 9 both stand for plain 8, and nothing stands for plain 9. The list
        // has the right length and names each stored byte once, so only a check of the plain side
        // can refuse it.
        pairs.push_back(static_cast<std::uint8_t>(s == 9 ? 8 : s));
    }
    return pairs;
}

Bytes WithOddTrailingByte() {
    Bytes pairs;
    for (int s = 0; s < 256; ++s) {
        pairs.push_back(static_cast<std::uint8_t>(s));
        // 255 - s is a full permutation by itself, so the extra byte added after the loop, the
        // 513th, is the sole reason for refusal.
        pairs.push_back(static_cast<std::uint8_t>(255 - s));
    }
    pairs.push_back(7);
    return pairs;
}

// Test names may hold only letters, digits and underscores, so the cases are named by index, and
// the readable text is printed when an expectation fails.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCipherRefusal,
                         ::testing::Values(RefusedCase{"empty list in a fresh process", {}},
                                           // Every other byte would silently decode to 0.
                                           RefusedCase{"two pairs only", {1, 200, 2, 201}},
                                           RefusedCase{"two stored bytes for one plain byte",
                                                       WithTwoStoredBytesForOnePlain()},
                                           RefusedCase{"odd trailing byte", WithOddTrailingByte()}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST_F(ContentCipherTest, LaterPairsBuildOnEarlierTables) {
    ContentCipher::BuildTables(PermutationPairs());
    // Plain auto makes a copy, so this stays a snapshot while later calls change the live table.
    const auto decodeBefore = ContentCipher::DecodeTable();

    // An empty list keeps a complete table complete.
    ContentCipher::BuildTables({});
    EXPECT_EQ(ContentCipher::DecodeTable(), decodeBefore);

    // Swapping two entries keeps a permutation.
    std::uint8_t p10 = decodeBefore[10], p20 = decodeBefore[20];
    // With the test permutation, stored 10 stands for 73 and stored 20 for 143. Both pairs arrive
    // in one call because the result is judged as a whole: after either one alone, two stored
    // bytes would share a plain byte.
    ContentCipher::BuildTables({10, p20, 20, p10});
    Bytes b = {10, 20};
    ContentCipher::Decode(b);
    EXPECT_EQ(b, (Bytes{p20, p10}));
    Bytes back = {p20, p10};
    ContentCipher::Encode(back);
    EXPECT_EQ(back, (Bytes{10, 20}));

    // Re-pointing one stored byte breaks it: refused, the swapped tables stay.
    const auto decodeSwapped = ContentCipher::DecodeTable();
    // Since the swap, stored 20 stands for 73. Pointing stored 10 at 73 as well would leave 143
    // without a stored byte, so the whole list is refused.
    EXPECT_THROW(ContentCipher::BuildTables({10, p10}), CipherError);
    EXPECT_EQ(ContentCipher::DecodeTable(), decodeSwapped);
    EXPECT_TRUE(ContentCipher::TablesReady());
}

TEST_F(ContentCipherTest, DecodeRangeTouchesOnlyTheRange) {
    ContentCipher::BuildTables(PermutationPairs());
    struct {
        std::size_t start, end;
        std::vector<bool> decoded;
    } cases[] = {
        {3, 10, {false, false, false, true, true, true}},
        {0, 6, {true, true, true, true, true, true}},
        {2, 4, {false, false, true, true, false, false}},
        {4, 2, {false, false, false, false, false, false}},
        {6, 9, {false, false, false, false, false, false}},
        {0, 0, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        Bytes bytes = {0, 1, 2, 3, 4, 5};
        ContentCipher::DecodeRange(bytes, c.start, c.end);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The buffer holds its own indexes, so a decoded index 3 becomes 3 * 7 + 3 = 24 and an
            // untouched one stays 3.
            std::uint8_t expected = c.decoded[i] ? static_cast<std::uint8_t>((i * 7 + 3) % 256) : i;
            EXPECT_EQ(bytes[i], expected) << c.start << ".." << c.end << " index " << i;
        }
    }
}

TEST_F(ContentCipherTest, AesMatchesKnownAnswerAndRoundTrips) {
    ContentCipher::SetKeySuffix("12345678");
    // 20 bytes is deliberately not a multiple of the 16-byte AES block, so the input must be
    // padded to 32 bytes and the result is two blocks long.
    Bytes plain(20);
    std::iota(plain.begin(), plain.end(), 0);
    Bytes sealed = ContentCipher::Encrypt(plain, "ABCDEFGH");
    // openssl enc -aes-128-cbc -nopad over the zero-padded input
    const Bytes expected = {0x44, 0x0d, 0x08, 0x1b, 0x04, 0xc3, 0xe2, 0x47, 0x10, 0x58, 0x88,
                            0xf3, 0xa0, 0x1b, 0x10, 0x79, 0x0b, 0x63, 0xc3, 0xb4, 0xb9, 0xa4,
                            0x0a, 0x26, 0xdd, 0x0d, 0x61, 0x7d, 0x0c, 0x42, 0xb3, 0xef};
    EXPECT_EQ(sealed, expected);

    Bytes opened = ContentCipher::Decrypt(sealed, "ABCDEFGH");
    Bytes padded = plain;
    padded.resize(32, 0);
    EXPECT_EQ(opened, padded);  // zero padding cannot be told from data, so it stays
}

TEST_F(ContentCipherTest, AesRefusesBadKeysAndPartialBlocks) {
    // This must come before SetKeySuffix, because it relies on the suffix being empty after the
    // reset in SetUp.
    EXPECT_THROW(ContentCipher::Encrypt({1}, "ABCDEFGH"), CipherError);  // no suffix set
    ContentCipher::SetKeySuffix("12345678");
    // An eight-character prefix and the eight-character suffix make the 16 bytes of an AES-128
    // key. Five characters give 13 and 22 give 30, and both are refused rather than padded or cut.
    EXPECT_THROW(ContentCipher::Encrypt({1}, "short"), CipherError);
    EXPECT_THROW(ContentCipher::Encrypt({1}, "much too long a prefix"), CipherError);
    // Encrypted data is made of whole 16-byte blocks, so 15 bytes cannot be valid. Empty input is
    // zero blocks and decrypts to nothing.
    EXPECT_THROW(ContentCipher::Decrypt(Bytes(15), "ABCDEFGH"), CipherError);
    EXPECT_TRUE(ContentCipher::Decrypt({}, "ABCDEFGH").empty());
}

TEST_F(ContentCipherTest, PairsTextParsesHexAndComments) {
    // Upper and lower case digits, repeated blanks, tabs and a comment after data on the same line
    // are all accepted.
    EXPECT_EQ(ContentCipher::ParsePairsText("# header\n01 C8  02 c9\n\t0a ff # tail\n"),
              (Bytes{0x01, 0xC8, 0x02, 0xC9, 0x0A, 0xFF}));
    // Each value must be exactly two hex digits. In "01 2" the first value is fine, yet the second
    // one makes the whole text fail.
    for (const char* bad : {"0", "0g", "123", "01 2", "zz"}) {
        EXPECT_THROW(ContentCipher::ParsePairsText(bad), CipherError) << bad;
    }
}

TEST_F(ContentCipherTest, CommittedPairsFileIsAFullPermutation) {
    std::ifstream in(std::string(VC_SOURCE_DIR) + "/content/cipher_pairs.txt");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    Bytes pairs = ContentCipher::ParsePairsText(text.str());
    // 256 pairs of two bytes make 512. Because the tables were reset, BuildTables can accept the
    // list only if the file alone supplies a full permutation.
    EXPECT_EQ(pairs.size(), 512u);
    EXPECT_NO_THROW(ContentCipher::BuildTables(pairs));
}

}  // namespace
