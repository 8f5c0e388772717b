#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/VideoPlayer.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
protected:
    Engine engine;
    AudioClipPtr clip = MakeAudioClip("click", 0.5f);
};

TEST_F(AudioTest, SourcePlaysForTheClipLengthUnlessLooping) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = 0.3f;
    source->Play();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_EQ(Audio::Recorded()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(Audio::Recorded()[0].clip->name, "click");
    EXPECT_FLOAT_EQ(Audio::Recorded()[0].volume, 0.3f);
    Time::SetTimeScale(0.0f);  // sound runs on unscaled time
    engine.Step(0.25f);
    EXPECT_TRUE(source->isPlaying());
    engine.Step(0.3f);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::Recorded().back().kind, AudioEventKind::Stop);
}

TEST_F(AudioTest, ClipAtPointIsSpatialAndCleansUpAfterItself) {
    std::vector<AudioEventKind> heard;
    Audio::SetPlayer([&](const AudioEvent& e) { heard.push_back(e.kind); });
    Audio::PlayClipAtPoint(clip, {1, 2, 3}, 0.7f);
    Audio::PlayClipAtPoint(nullptr, {1, 2, 3}, 0.7f);
    Audio::SetPlayer(nullptr);
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    const AudioEvent& e = Audio::Recorded()[0];
    EXPECT_EQ(e.kind, AudioEventKind::PlayAtPoint);
    EXPECT_TRUE(e.spatial);
    EXPECT_EQ(e.position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(e.volume, 0.7f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(engine.objectCount(), 1u);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(AudioTest, FreshEngineStartsWithDefaultAudioState) {
    Audio::SetMasterVolume(0.2f);
    Audio::SetPaused(true);
    Audio::PlayClipAtPoint(clip, {}, 1.0f);
    Engine fresh;
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
    EXPECT_FALSE(Audio::paused());
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioTest, VideoRaisesCompletionAfterItsLength) {
    auto* video = GameObject::Create("intro")->AddComponent<VideoPlayer>();
    video->clip = {"intro", 1.0f};
    int done = 0;
    video->loopPointReached.Add([&](VideoPlayer&) { ++done; });
    video->Play();
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_EQ(done, 0);
    engine.Step(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(video->isPlaying());
    engine.Step(0.25f);
    EXPECT_EQ(done, 1);
}

TEST(MainThreadTest, PostsFromOtherThreadsRunInOrderAtTheNextStep) {
    Engine engine;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            MainThread::Post([&order, i] { order.push_back(i); });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    engine.Step(0.1f);
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    Engine engine;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    engine.Step(0.1f);
    EXPECT_EQ(runs, 1);
    engine.Step(0.1f);
    EXPECT_EQ(runs, 2);
    MainThread::Clear();
}

}  // namespace
}  // namespace engine
