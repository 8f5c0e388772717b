// Pictures from web addresses into UI images: one request per address shared
// by every waiting caller, a cache for finished ones, failures that touch
// nothing and can be retried, and targets that vanish while waiting.

#include <zlib.h>

#include "boot/tests/test_web_support.h"
#include "boot/web/ImageDownloadController.h"
#include "engine/GameObject.h"

namespace game::webtest {
namespace {

using engine::ui::Image;

// PNG stores its numbers with the highest byte first. A width of 64 is written as 00 00 00 40 in
// hex.
void PutBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // The length written before covers the data alone, while the checksum covers the type and the
    // data together, so the two are joined here. A decoder that checks the CRC would reject the
    // chunk otherwise.
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                         static_cast<uInt>(body.size()))));
}

// A complete, decodable RGBA picture of the given size.
std::string MakePng(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutBigEndian32(ihdr, width);
    PutBigEndian32(ihdr, height);
    // The explicit length is needed because the text contains zero bytes; without it the string
    // would end after the second byte.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    PutChunk(out, "IHDR", ihdr);
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each row starts with a filter byte, where 0 means the pixels are stored unchanged. Every
        // pixel takes four bytes, so a 64 by 32 picture has 32 * (1 + 256) = 8224 raw bytes.
        raw.push_back('\0');
        raw.append(width * 4, static_cast<char>(y));
    }
    // compressBound gives the largest size the result can have. compress then overwrites it with
    // the real size, and the buffer is cut to that so no unused bytes end up in the chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", "");
    return out;
}

class ImageDownloadTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        controller_ = engine::GameObject::Create("images")->AddComponent<ImageDownloadController>();
        WriteFile(servers_->ContentDir() / "icons" / "group.png", MakePng(64, 32));
        WriteFile(servers_->ContentDir() / "icons" / "notes.txt", "not a picture");
        // Request counts in the tests start from zero, whatever was asked of the server before.
        servers_->Plain().ClearRequests();
        // Gives each image a known sprite to begin with, so a test can tell an image that was left
        // alone from one that was cleared or replaced.
        placeholder_ = engine::ui::Sprite::FromPng("placeholder", Bytes(MakePng(2, 2)));
    }

    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

    Image* NewImage(const std::string& name) {
        auto* image = engine::GameObject::Create(name)->AddComponent<Image>();
        image->SetSprite(placeholder_);
        return image;
    }

    std::string IconUrl(const std::string& name) { return Url("/StandaloneWindows/icons/" + name); }
    // Counts by path as the server sees it, so both helpers must build the same path for a given
    // name.
    std::size_t Requests(const std::string& name) {
        return servers_->Plain().CountRequests("/StandaloneWindows/icons/" + name);
    }

    ImageDownloadController* controller_ = nullptr;
    engine::ui::SpritePtr placeholder_;
};

TEST_F(ImageDownloadTest, CallersOfOneAddressShareOneRequest) {
    Image* first = NewImage("first");
    Image* second = NewImage("second");
    std::vector<std::string> calls;
    controller_->LoadImageMain(first, IconUrl("group.png"), [&] { calls.push_back("first"); });
    // No frame is pumped between the two calls, so the first request is still open and the second
    // caller has to join it.
    controller_->LoadImageMain(second, IconUrl("group.png"), [&] { calls.push_back("second"); });
    EXPECT_TRUE(controller_->IsPending(IconUrl("group.png")));
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
    // Further frames give a surplus request or a repeated callback the chance to show up before
    // the counts are compared.
    PumpBriefly();
    // Waiting callers are served from the last to the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Requests("group.png"), 1u);
    ASSERT_NE(first->sprite(), nullptr);
    // Both images hold the same sprite object, not two equal copies of the picture.
    EXPECT_EQ(first->sprite(), second->sprite());
    EXPECT_EQ(first->sprite()->width(), 64);
    EXPECT_EQ(first->sprite()->height(), 32);
    // 100 pixels make one world unit, so 64 by 32 pixels become 0.64 by 0.32.
    const auto size = ImageDownloadController::WorldSize(*first->sprite());
    EXPECT_FLOAT_EQ(size.x, 0.64f);
    EXPECT_FLOAT_EQ(size.y, 0.32f);
    EXPECT_FLOAT_EQ(ImageDownloadController::Pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(ImageDownloadController::Pivot().y, 0.5f);
    EXPECT_FALSE(controller_->IsPending(IconUrl("group.png")));
}

TEST_F(ImageDownloadTest, CachedAddressIsServedWithinTheCall) {
    Image* first = NewImage("first");
    bool done = false;
    controller_->LoadImageMain(first, IconUrl("group.png"), [&] { done = true; });
    ASSERT_TRUE(PumpUntil([&] { return done; }));

    Image* later = NewImage("later");
    bool laterDone = false;
    controller_->LoadImageMain(later, IconUrl("group.png"), [&] { laterDone = true; });
    // Checked without pumping a frame: for a cached address the image is set and the action is run
    // before LoadImageMain returns. Callers must therefore be ready for their action to run during
    // the call.
    EXPECT_TRUE(laterDone);
    EXPECT_EQ(later->sprite(), first->sprite());
    EXPECT_EQ(controller_->CachedSprite(IconUrl("group.png")), first->sprite());
    PumpBriefly();
    EXPECT_EQ(Requests("group.png"), 1u);
}

TEST_F(ImageDownloadTest, FailedDownloadsTouchNoImageNotifyEveryCallerAndCanBeRetried) {
    struct Case {
        std::string url;
        std::string path;  // as the server records it; empty when no server sees it
    };
    // Covers a missing file, a server error, a file that arrives but is no picture, a port nobody
    // listens on, and a server whose connection is refused. The last two never reach the plain
    // server, so they have no path to count.
    const std::vector<Case> cases = {
        {IconUrl("missing.png"), "/StandaloneWindows/icons/missing.png"},
        {Url("/status/500"), "/status/500"},
        {IconUrl("notes.txt"), "/StandaloneWindows/icons/notes.txt"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.png", ""},
        {servers_->Untrusted().BaseUrl() + "/StandaloneWindows/icons/group.png", ""},
    };
    for (const auto& c : cases) {
        // The log is emptied for each address, because the number of error lines is checked per
        // address.
        log_->Clear();
        Image* first = NewImage("first");
        Image* second = NewImage("second");
        int calls = 0;
        std::vector<std::string> failures;
        auto failed = [&](const std::string& error) { failures.push_back(error); };
        // Both callers pass the success action and the failure action, so the test can show that a
        // failure runs only the second one.
        controller_->LoadImageMain(
            first, c.url, [&] { ++calls; }, failed);
        controller_->LoadImageMain(
            second, c.url, [&] { ++calls; }, failed);
        ASSERT_TRUE(PumpUntil([&] { return !controller_->IsPending(c.url); })) << c.url;
        PumpBriefly();
        EXPECT_EQ(calls, 0) << c.url;
        ASSERT_EQ(failures.size(), 2u) << "every waiting caller hears of the failure: " << c.url;
        EXPECT_FALSE(failures[0].empty());
        EXPECT_EQ(failures[0], failures[1]);
        EXPECT_EQ(first->sprite(), placeholder_) << c.url;
        EXPECT_EQ(second->sprite(), placeholder_) << c.url;
        // A failure must not be cached, or the retry below would be answered from the cache
        // without a new request.
        EXPECT_EQ(controller_->CachedSprite(c.url), nullptr) << c.url;
        const auto errors = log_->Lines();
        // Two callers were told, yet the failure is logged once, since it belongs to the shared
        // request.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const auto& l) { return l.level == engine::LogLevel::Error; }),
                  1)
            << c.url;

        // The null action shows that a caller may leave it out. The address is pending again at
        // once, so the earlier failure does not block a new attempt.
        controller_->LoadImageMain(NewImage("third"), c.url, nullptr);
        EXPECT_TRUE(controller_->IsPending(c.url)) << "a new request after a failure: " << c.url;
        ASSERT_TRUE(PumpUntil([&] { return !controller_->IsPending(c.url); })) << c.url;
        if (!c.path.empty()) {
            // One request was shared by the first two callers and one was made for the retry.
            EXPECT_EQ(servers_->Plain().CountRequests(c.path), 2u) << c.url;
        }
    }
}

TEST_F(ImageDownloadTest, TargetsDestroyedWhileWaitingAreSkipped) {
    for (int destroyed : {0, 1}) {
        // The query makes each round a new address. With the same one, the second round would be
        // served from the picture cached by the first, and nobody would be waiting.
        const std::string url = IconUrl("group.png") + "?case=" + std::to_string(destroyed);
        Image* images[2] = {NewImage("a"), NewImage("b")};
        std::vector<int> calls;
        controller_->LoadImageMain(images[0], url, [&] { calls.push_back(0); });
        controller_->LoadImageMain(images[1], url, [&] { calls.push_back(1); });
        // The object goes away while the request is open and before any frame is pumped, so the
        // controller still holds a waiter whose image no longer exists.
        engine_->DestroyImmediate(&images[destroyed]->gameObject());
        const int survivor = 1 - destroyed;
        ASSERT_TRUE(PumpUntil([&] { return !controller_->IsPending(url); }));
        PumpBriefly();
        // With image 0 destroyed the list must be just {1}: the action of a vanished target is
        // dropped along with its picture.
        EXPECT_EQ(calls, std::vector<int>{survivor}) << destroyed;
        ASSERT_NE(images[survivor]->sprite(), nullptr);
        EXPECT_EQ(images[survivor]->sprite()->width(), 64);
        EXPECT_NE(controller_->CachedSprite(url), nullptr);
    }
}

TEST_F(ImageDownloadTest, AFailingActionDoesNotStopTheOtherWaiters) {
    Image* first = NewImage("first");
    Image* second = NewImage("second");
    bool firstDone = false;
    controller_->LoadImageMain(first, IconUrl("group.png"), [&] { firstDone = true; });
    // Waiters are served from the last to the first, so this throwing action runs before the other
    // one. That makes firstDone proof that the loop went on after the exception.
    controller_->LoadImageMain(second, IconUrl("group.png"), [] { throw std::runtime_error("panel gone"); });
    ASSERT_TRUE(PumpUntil([&] { return firstDone; }));
    EXPECT_NE(first->sprite(), placeholder_);
    // The second image has its picture although its action threw, and the address is no longer
    // pending, so the exception is only logged and leaves no request hanging.
    EXPECT_EQ(second->sprite(), first->sprite());
    EXPECT_FALSE(controller_->IsPending(IconUrl("group.png")));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "panel gone"));
}

}  // namespace
}  // namespace game::webtest
