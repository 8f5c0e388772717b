// The login scene's small pieces: links through the browser layer, notices
// and links from remote configuration, the creature's sounds and the intro
// that silences the music when it goes.
#include <gtest/gtest.h>

#include "account/loginscene/LoginOgreSoundBehaviour.h"
#include "account/loginscene/UILoginNoticeController.h"
#include "account/tests/test_login_fixture.h"
#include "boot/config/RemoteConfigController.h"
#include "core/sound/SoundController.h"
#include "engine/Audio.h"
#include "engine/world/Camera.h"

namespace game::testing {
namespace {

TEST_F(LoginScreenTest, LinkButtonsOpenOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.test/site", true},
        {"http://example.test/site", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        browser_->Clear();
        UILoginController::GameURLDatas.WebSite = c.address;
        UILoginController::GameURLDatas.Anoncements = c.address;
        UILoginController::GameURLDatas.Register = c.address;
        screen->_btnWebsite->Click();
        screen->_btnAnouncements->Click();
        screen->_btnRegister->Click();
        EXPECT_EQ(browser_->Opened().size(), c.opened ? 3u : 0u) << c.address;
    }
}

class LoginSceneTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        auto* object = engine::GameObject::Create("Notices");
        notices = object->AddComponent<UILoginNoticeController>();
        notices->_txtNotice1 = engine::Handle<engine::ui::Text>(
            engine::GameObject::Create("Notice1", object)->AddComponent<engine::ui::Text>());
        notices->_txtNotice2 = engine::Handle<engine::ui::Text>(
            engine::GameObject::Create("Notice2", object)->AddComponent<engine::ui::Text>());
        engine.Step(0.02f);
    }
    UILoginNoticeController* notices = nullptr;
};

TEST_F(LoginSceneTest, RemoteValuesReplaceTheNoticesAndOnlyTheNamedLinks) {
    RemoteConfigValues values = RemoteConfigValues::Defaults();
    values.strLoginNotice1 = "first notice";
    values.strLoginNotice2 = "second notice";
    values.GameURLDatas = R"({"PatternResetURL": "https://example.test/reset"})";
    const auto token = InstallLoginSceneConfig();
    RemoteConfigController::Values() = values;
    RemoteConfigController::OnFetchCompleted().Raise();
    RemoveLoginSceneConfig(token);

    EXPECT_EQ(notices->_txtNotice1->text(), "first notice");
    EXPECT_EQ(notices->_txtNotice2->text(), "second notice");
    GameURLDatas expected;
    expected.PatternResetURL = "https://example.test/reset";
    EXPECT_EQ(UILoginController::GameURLDatas, expected);

    // Removed: a later fetch no longer reaches the login scene.
    RemoteConfigController::Values().strLoginNotice1 = "later";
    RemoteConfigController::OnFetchCompleted().Raise();
    EXPECT_EQ(notices->_txtNotice1->text(), "first notice");
}

class LoginSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            engine::Engine::BuildScope scope;
            sound = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        }
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform().SetPosition({1.f, 2.f, 3.f});
        ogre = engine::GameObject::Create("Ogre")->AddComponent<LoginOgreSoundBehaviour>();
        ogre->Roar1Sound = engine::MakeAudioClip("roar1", 1.f);
        ogre->Roar2Sound = engine::MakeAudioClip("roar2", 1.f);
        ogre->Breath2Sound = engine::MakeAudioClip("breath", 1.f);
        engine.Step(0.02f);
        engine::Audio::ClearRecorded();
    }
    std::vector<engine::AudioClipPtr> Played() {
        std::vector<engine::AudioClipPtr> out;
        for (const engine::AudioEvent& e : engine::Audio::Recorded()) {
            if (e.kind == engine::AudioEventKind::PlayAtPoint ||
                e.kind == engine::AudioEventKind::PlayOneShot) {
                out.push_back(e.clip);
            }
        }
        engine::Audio::ClearRecorded();
        return out;
    }
    engine::Engine engine;
    SoundController* sound = nullptr;
    LoginOgreSoundBehaviour* ogre = nullptr;
};

TEST_F(LoginSoundTest, EachCallPlaysItsClipAtTheCameraUnlessMutedOrMissing) {
    // Each call and the clip it must play.
    auto clipOf = [this](int which) {
        return which == 0 ? ogre->Roar1Sound : which == 1 ? ogre->Roar2Sound : ogre->Breath2Sound;
    };
    auto call = [this](int which) {
        if (which == 0) {
            ogre->Roar1();
        } else if (which == 1) {
            ogre->Roar2();
        } else {
            ogre->Breath();
        }
    };
    for (int which = 0; which < 3; ++which) {
        call(which);
        const auto played = Played();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], clipOf(which));
    }
    call(0);
    const auto events = engine::Audio::Recorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].position.x, 1.f);
    EXPECT_FLOAT_EQ(events[0].position.z, 3.f);
    engine::Audio::ClearRecorded();

    sound->ToggleMuteOtherSounds(true);
    for (int which = 0; which < 3; ++which) {
        call(which);
    }
    EXPECT_TRUE(Played().empty());

    sound->ToggleMuteOtherSounds(false);
    ogre->Roar2Sound = nullptr;
    ogre->Roar2();
    EXPECT_TRUE(Played().empty());
}

TEST_F(LoginSoundTest, IntroGoingStopsTheBackgroundMusic) {
    sound->PlayBackgroudSounds(engine::MakeAudioClip("music", 5.f));
    auto* intro = engine::GameObject::Create("Intro")->AddComponent<LoginIntroController>();
    engine.Step(0.02f);
    ASSERT_TRUE(sound->_backgroundAudioSource->clip);
    engine::Destroy(&intro->gameObject());
    engine.Step(0.02f);
    EXPECT_FALSE(sound->_backgroundAudioSource->clip);
}

}  // namespace
}  // namespace game::testing
