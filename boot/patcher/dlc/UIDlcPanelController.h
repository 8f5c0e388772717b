// The content-pack panel ("mods"): after a one-time agreement the player
// pastes the address of a pack, the panel downloads it into the packs folder,
// reads its name and lists it in "Dlc.json"; switching a pack on or off
// writes the setting from which the next start picks its models.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/patcher/dlc/DLCModMain.h"
#include "core/singleton/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class UIDlcModElement;

class UIDlcPanelController : public Singleton<UIDlcPanelController> {
public:
    static constexpr const char* kPrivacyAcceptedKey = "DLC_PrivacyAccepted";
    static constexpr const char* kItemPackKey = "CurrentitemPacks";
    static constexpr const char* kDefaultItemPack = "defaultitempack";
    static constexpr const char* kNpcBaseKey = "GetNpcBaseKey_npcbase";
    static constexpr const char* kDefaultNpcBase = "npcbase";
    static constexpr const char* kLibraryFileName = "Dlc.json";
    // Packs live in their own folder, so a pack can never overwrite a content file.
    static constexpr const char* kPackFolderName = "DlcPacks";

    // Remote configuration sets these; the addresses are deployment settings.
    static inline bool DLCActive = false;
    static inline std::vector<std::string> DLCUrls = {"https://dlc.example.org/"};
    static inline std::string OfficialDomain = "dlc.example.org";
    // The content-pack agreement page (the outside links' DlcPrivacyUrl).
    static inline std::string DlcPrivacyUrl = "https://www.example.org/";

    engine::Handle<engine::GameObject> _dlcPrivacyPanel;
    engine::Handle<engine::ui::Button> _btnAccept;
    engine::Handle<engine::ui::Text> _txtprivacyTR;
    engine::Handle<engine::ui::Text> _txtprivacyEN;
    engine::Handle<engine::ui::Button> _btnPrivacyClose;
    engine::Handle<engine::GameObject> _mainPagePanel;
    engine::Handle<engine::ui::Button> _btnMyDlcPackages;
    engine::Handle<engine::ui::Button> _btnDownloadMods;
    engine::Handle<engine::GameObject> _myModLibraryPanel;
    // The row template and the object its copies go under.
    engine::TemplateBuilder _modElementPrefab;
    engine::Handle<engine::GameObject> _modElementParent;
    engine::Handle<engine::GameObject> _downloadModsPanel;
    engine::Handle<engine::ui::InputField> _inputDownloadURL;
    engine::Handle<engine::ui::Button> _btnDownloadFile;
    engine::Handle<engine::GameObject> _progressPanel;
    engine::Handle<engine::ui::Text> _txtDownloadProgress;
    engine::Handle<engine::ui::Image> _imgFillProgress;
    std::vector<engine::Handle<UIDlcModElement>> _modElements;

    static std::filesystem::path LibraryPath();
    static std::filesystem::path PackFolder();
    // Where a pack file of this name is kept, or none (logged) when the name
    // is not a plain file name.
    static std::optional<std::filesystem::path> PackPath(const std::string& fileName);
    // The last path segment of an address (before any query or fragment).
    static std::string FileNameOfAddress(const std::string& address);

    // The library; an unreadable file yields an empty one and stays as it is.
    static DLCModMain GetDLCModMain();
    static void SaveDLCModMain(const DLCModMain& main);
    // The settings window shows the pack button when this holds.
    static bool ShowPackButton();

    void ShowModLibrary();
    void DestroyDLC(UIDlcModElement& element);
    void DownloadDLC(const std::string& url);
    void OnModToggled(UIDlcModElement& element, bool active);
    void DeleteMod(UIDlcModElement& element);

protected:
    void InitializeInstance() override;
    void OnEnable() override;

private:
    void HideAll();
    void StartDownload(const std::string& url);
    engine::Coroutine DownloadRoutine(std::string downloadUrl, std::filesystem::path target,
                                      std::string fileName);
    void AddDownloadedPack(const std::filesystem::path& target, const std::string& fileName);

    std::shared_ptr<DLCModMain> library_;
};

// The panel layout: the five panels with their controls and the row template.
void BuildDlcPanel(engine::GameObject& root);

}  // namespace game
