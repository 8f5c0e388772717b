/*
 * Takes a content pack from a pasted address to an entry in the saved library. The address passes
 * through DownloadDLC, StartDownload and DownloadRoutine to AddDownloadedPack, which reads the
 * file and lists it; ShowModLibrary then rebuilds the rows from disk. The rows share one library
 * object, which OnModToggled and DeleteMod change and save. Button listeners and the confirmation
 * callback hold handles instead of plain pointers, because they can run after the panel or a row
 * is gone.
 */
#include "boot/patcher/dlc/UIDlcPanelController.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "boot/content/ScrambledFileStream.h"
#include "boot/patcher/VPatcherController.h"
#include "boot/patcher/dlc/UIDlcModElement.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInvalidPack = "Lütfen geçerli bir DLC Paketi indirin.";

// The search starts again from the front after each erase, so a match formed by joining the two
// remaining ends is removed too: taking "bc" out of "abbccd" gives "abcd" and then "ad". The
// searched text must not be empty, since an empty string is found at 0 every time and the loop
// would not end.
void RemoveAll(std::string& text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
}

// Lets addresses be compared without regard to http or https. The scheme text is taken out
// wherever it occurs, not just at the front.
std::string StripScheme(std::string text) {
    RemoveAll(text, "https://");
    RemoveAll(text, "http://");
    return text;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters for names with non-ASCII bytes: std::tolower is
    // undefined for negative values other than EOF, which a signed char could pass.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ShowBox(const std::string& title, const std::string& message) {
    UIMessageBoxController::Instance().CreateMessageBox(title, message, MessageBoxType::Ok);
}

// The action is a plain function pointer, so the lambdas given to it cannot capture and must use
// the panel passed as their argument. A button absent from the layout is skipped.
template <typename T>
void Wire(const engine::Handle<T>& button, engine::Handle<UIDlcPanelController> self,
          void (*action)(UIDlcPanelController&)) {
    if (!button)
        return;
    button->onClick.AddListener([self, action] {
        if (self)
            action(*self);
    });
}

}  // namespace

fs::path UIDlcPanelController::LibraryPath() {
    return VPatcherController::GetPath() / kLibraryFileName;
}

fs::path UIDlcPanelController::PackFolder() {
    return VPatcherController::GetPath() / kPackFolderName;
}

// Only the second character is tested for the colon, so "C:pack" is refused here, while other
// names are left to SafeJoin to judge.
std::optional<fs::path> UIDlcPanelController::PackPath(const std::string& fileName) {
    // A drive-letter name would leave the folder on Windows builds.
    auto path = fileName.size() >= 2 && fileName[1] == ':' ? std::nullopt
                                                           : engine::Paths::SafeJoin(PackFolder(), fileName);
    if (!path)
        engine::Log::Error("Content pack refused: \"" + fileName + "\" is not a plain file name");
    return path;
}

// The query and fragment are cut off before the last slash is looked for, because they may hold
// slashes themselves: "host/a/pack.bin?from=x/y" gives "pack.bin", not "y". An address that ends
// in a slash gives an empty name.
std::string UIDlcPanelController::FileNameOfAddress(const std::string& address) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file is read again on each call, so callers get their own copy and changes to it last only
// if they are saved. When the file is missing, an empty library is written first; if that fails,
// the error is logged and the caller still gets an empty library.
DLCModMain UIDlcPanelController::GetDLCModMain() {
    const fs::path path = LibraryPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        try {
            fs::create_directories(path.parent_path(), ec);
            WriteDLCModMain(path, DLCModMain{});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Cannot create the content-pack library: ") + e.what());
        }
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ParseDLCModMain(text.str());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Content-pack library unreadable, shown empty: ") + e.what());
        return {};
    }
}

// A failed save is only logged, so callers are not told and carry on with the state they hold in
// memory.
void UIDlcPanelController::SaveDLCModMain(const DLCModMain& main) {
    try {
        WriteDLCModMain(LibraryPath(), main);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot save the content-pack library: ") + e.what());
    }
}

// With DLCActive off, packs that are already listed still keep the button visible. The library
// file is read only in that case, because the flag is tested first.
bool UIDlcPanelController::ShowPackButton() {
    return DLCActive || !GetDLCModMain().AllDLCDatas.empty();
}

void UIDlcPanelController::InitializeInstance() {
    engine::Handle<UIDlcPanelController> self(this);
    Wire(_btnAccept, self, [](UIDlcPanelController& p) {
        // Saved at once, so the next time the panel is enabled OnEnable goes straight to the main
        // page.
        engine::Settings& settings = engine::Settings::Default();
        settings.SetInt(kPrivacyAcceptedKey, 1);
        settings.Save();
        UIExtensions::SetVisible(p._dlcPrivacyPanel, false);
        UIExtensions::SetVisible(p._mainPagePanel, true);
    });
    Wire(_btnPrivacyClose, self, [](UIDlcPanelController& p) { p.gameObject().SetActive(false); });
    Wire(_btnMyDlcPackages, self, [](UIDlcPanelController& p) { p.ShowModLibrary(); });
    Wire(_btnDownloadMods, self, [](UIDlcPanelController& p) {
        UIExtensions::SetVisible(p._mainPagePanel, false);
        UIExtensions::SetVisible(p._downloadModsPanel, true);
    });
    Wire(_btnDownloadFile, self, [](UIDlcPanelController& p) {
        if (!p._inputDownloadURL)
            return;
        const std::string address = p._inputDownloadURL->text();
        // Text without "http" in it is ignored without a message and stays in the field for the
        // player to correct. Once DownloadDLC has been called the field is emptied, even if the
        // address was refused.
        if (!address.empty() && address.find("http") != std::string::npos) {
            p.DownloadDLC(address);
            p._inputDownloadURL->SetText("");
        }
    });
}

void UIDlcPanelController::HideAll() {
    UIExtensions::SetVisible(_dlcPrivacyPanel, false);
    UIExtensions::SetVisible(_mainPagePanel, false);
    UIExtensions::SetVisible(_myModLibraryPanel, false);
    UIExtensions::SetVisible(_downloadModsPanel, false);
    UIExtensions::SetVisible(_progressPanel, false);
}

// The agreement texts are rebuilt each time the panel is enabled, so a DlcPrivacyUrl changed in
// the meantime shows up in the links.
void UIDlcPanelController::OnEnable() {
    if (_txtprivacyTR)
        _txtprivacyTR->SetText(
            "\" Kabul Ediyorum \" Butonuna Basarak indirilebilir içerik <color=yellow><u><link=" +
            DlcPrivacyUrl + ">(DLC) Sözleşmesini</link></u></color> Kabul Etmiş Olursunuz.");
    if (_txtprivacyEN)
        _txtprivacyEN->SetText(
            "By Clicking The \"I Accept\" Button, You agree To The Downloadable Content "
            "<color=yellow><u><link=" +
            DlcPrivacyUrl + ">(DLC) Agreement.</link></u></color>");
    HideAll();
    // A key that was never stored reads as 0 and leads to the agreement page; only the exact value
    // 1 opens the main page.
    if (engine::Settings::Default().GetInt(kPrivacyAcceptedKey, 0) == 1)
        UIExtensions::SetVisible(_mainPagePanel, true);
    else
        UIExtensions::SetVisible(_dlcPrivacyPanel, true);
}

void UIDlcPanelController::ShowModLibrary() {
    HideAll();
    // The new rows all point to this one object, so a change made through one row is seen by the
    // others and goes into the next save. Rows from an earlier call hold the former object and are
    // destroyed below.
    library_ = std::make_shared<DLCModMain>(GetDLCModMain());
    for (auto& row : _modElements) {
        if (row)
            engine::Destroy(&row->gameObject());
    }
    _modElements.clear();
    engine::Handle<UIDlcPanelController> self(this);
    // A panel without a template of its own falls back to the standard row.
    const engine::TemplateBuilder builder = _modElementPrefab ? _modElementPrefab : BuildDlcModElement;
    for (const DLCModData& pack : library_->AllDLCDatas) {
        engine::GameObject* object =
            engine::Templates::Instantiate(builder, _modElementParent.get(), "DlcModElement");
        UIDlcModElement* row = object ? object->GetComponent<UIDlcModElement>() : nullptr;
        if (row == nullptr) {
            engine::Log::Error("Content-pack row template made no row");
            continue;
        }
        engine::Handle<UIDlcModElement> rowHandle(row);
        // Listening before SetDLCData fills the row works only because that call sets the toggle
        // without its change event. Otherwise drawing the list would run OnModToggled, which
        // writes settings and opens a box.
        if (row->_toggleActive)
            row->_toggleActive->onValueChanged.AddListener([self, rowHandle](bool active) {
                if (self && rowHandle)
                    self->OnModToggled(*rowHandle, active);
            });
        if (row->_btnDelete)
            row->_btnDelete->onClick.AddListener([self, rowHandle] {
                if (self && rowHandle)
                    self->DeleteMod(*rowHandle);
            });
        row->SetDLCData(library_, pack);
        object->SetActive(true);
        _modElements.push_back(rowHandle);
    }
    UIExtensions::SetVisible(_myModLibraryPanel, true);
}

// Removes the row from view only; the library entry is DeleteMod's concern. The handle is taken
// out of the list before the object is destroyed, while it can still be compared with the
// element's address.
void UIDlcPanelController::DestroyDLC(UIDlcModElement& element) {
    std::erase_if(_modElements,
                  [&](const engine::Handle<UIDlcModElement>& h) { return h.get() == &element; });
    engine::Destroy(&element.gameObject());
}

void UIDlcPanelController::DownloadDLC(const std::string& url) {
    const std::string stripped = StripScheme(url);
    bool listed = false;
    for (const std::string& entry : DLCUrls) {
        const std::string base = StripScheme(entry);
        // An empty entry would admit every address.
        if (!base.empty() && stripped.rfind(base, 0) == 0) {
            listed = true;
            break;
        }
    }
    if (!listed) {
        ShowBox("Error", kInvalidPack);
        return;
    }
    if (!OfficialDomain.empty() && url.find(OfficialDomain) != std::string::npos) {
        StartDownload(url);
        return;
    }
    engine::Handle<UIDlcPanelController> self(this);
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Error", "Resmi olmayan bir DLC Paket indirmek üzeresiniz.Kabul Ediyor musunuz?",
        MessageBoxType::OkCancel);
    // The answer comes after this method has returned, so the address is captured by value. If no
    // box was made, nothing is downloaded.
    if (box != nullptr)
        box->ActionOK([self, url] {
            if (self)
                self->StartDownload(url);
        });
}

void UIDlcPanelController::StartDownload(const std::string& url) {
    HideAll();
    UIExtensions::SetVisible(_progressPanel, true);
    const std::string fileName = FileNameOfAddress(url);
    // The name is checked before anything is fetched. On refusal ShowModLibrary also takes down
    // the progress page that was just shown.
    const auto target = PackPath(fileName);
    if (!target) {
        ShowModLibrary();
        ShowBox("Error", kInvalidPack);
        return;
    }
    std::string downloadUrl = url;
    // 10 is the length of "{platform}", so "a/{platform}/b" becomes "a/StandaloneWindows/b". The
    // loop ends because the inserted text does not contain the placeholder.
    for (auto at = downloadUrl.find("{platform}"); at != std::string::npos;
         at = downloadUrl.find("{platform}"))
        downloadUrl.replace(at, 10, "StandaloneWindows");
    std::error_code ec;
    fs::create_directories(PackFolder(), ec);
    StartCoroutine(DownloadRoutine(downloadUrl, *target, fileName));
}

// The parameters are taken by value because the coroutine goes on after StartDownload has
// returned; references to that method's locals would dangle.
engine::Coroutine UIDlcPanelController::DownloadRoutine(std::string downloadUrl, fs::path target,
                                                        std::string fileName) {
    // Shared with the completion callback, so the flag stays valid for as long as either of them
    // exists.
    auto success = std::make_shared<bool>(false);
    VPatcherController::ProgressCallback progress = [this](float f, std::int64_t) {
        if (_imgFillProgress)
            _imgFillProgress->SetFillAmount(f);
        // The cast drops the fraction: 0.427 shows as "%42", and "%100" appears only once the
        // fraction reaches 1.
        if (_txtDownloadProgress)
            _txtDownloadProgress->SetText("%" + std::to_string(static_cast<int>(f * 100.0f)));
        engine::Log::Info("Progress:" + std::to_string(f));
    };
    VPatcherController::CompletionCallback completion = [success](bool ok, const std::string& text) {
        *success = ok;
        if (!ok)
            engine::Log::Error(text);
    };
    const std::string savePath = target.string();
    engine::Coroutine task =
        VPatcherController::DownloadFileTask(downloadUrl, savePath, progress, completion);
    co_await task;
    // The flag starts as false, so a task that ends without calling the completion callback counts
    // as failed. On failure the library page replaces the progress page and no entry is added.
    if (!*success) {
        ShowModLibrary();
        co_return;
    }
    AddDownloadedPack(target, fileName);
}

// A file name that is already listed keeps its entry, with its name and on/off state, and the file
// is not opened. A new pack starts switched off. The library is saved only after the try block, so
// a pack that cannot be read changes nothing in it.
void UIDlcPanelController::AddDownloadedPack(const fs::path& target, const std::string& fileName) {
    DLCModMain main = GetDLCModMain();
    try {
        if (main.Find(fileName) == nullptr) {
            DLCModData pack;
            pack.ModFileName = fileName;
            pack.ModName = "TEST";
            auto bundle = engine::AssetBundle::LoadFromStream(std::make_unique<ScrambledFileStream>(target));
            if (!bundle)
                throw std::runtime_error("not a content bundle");
            for (const std::string& name : bundle->GetAllAssetNames())
                engine::Log::Info("ReceivedNames:" + name);
            // Our bundles carry no name of their own: the main asset names the pack.
            const std::string name =
                bundle->GetAllAssetNames().empty() ? fileName : bundle->GetAllAssetNames().front();
            // An asset called "assets/mods/item_sword.prefab" names the pack "item_sword". This
            // name matters beyond display, since OnModToggled searches it to tell the kind of
            // pack.
            pack.ModName = fs::path(name).stem().string();
            main.AllDLCDatas.push_back(pack);
            bundle->Unload(true);
        }
    } catch (const std::exception& e) {
        // The unreadable file is deleted so that it does not stay behind without a library entry.
        // This is reached only for names not yet listed, so the file of a listed pack is not
        // removed here.
        std::error_code ec;
        fs::remove(target, ec);
        ShowModLibrary();
        ShowBox("Error", std::string(kInvalidPack) + e.what());
        return;
    }
    SaveDLCModMain(main);
    ShowModLibrary();
}

// The pack's name decides which setting is written. The test ignores ASCII case, but the setting
// receives the name as it was spelled. "item_" is tested first, so a name holding both words
// counts as an item pack. A name with neither returns early, leaving settings, library and row
// data as they were.
void UIDlcPanelController::OnModToggled(UIDlcModElement& element, bool active) {
    const std::string name = Lower(element.Data.ModName);
    const char* key = nullptr;
    std::string value;
    if (name.find("item_") != std::string::npos) {
        key = kItemPackKey;
        value = active ? element.Data.ModName : kDefaultItemPack;
    } else if (name.find("npcmod") != std::string::npos) {
        key = kNpcBaseKey;
        value = active ? element.Data.ModName : kDefaultNpcBase;
    } else {
        return;
    }
    engine::Settings& settings = engine::Settings::Default();
    settings.SetString(key, value);
    settings.Save();
    ShowBox("[Mod]", "Mod Değişiklik algılandı. Oyunu kapatıp açtığınızda aktif olacaktır.");
    // Both copies of the state are updated: the row's own and the entry in the shared library.
    // Only the latter is written to disk.
    element.Data.IsActive = active;
    if (element.DLCMain) {
        if (DLCModData* stored = element.DLCMain->Find(element.Data.ModFileName))
            stored->IsActive = active;
        SaveDLCModMain(*element.DLCMain);
    }
}

// Switching off comes first, because it puts the setting back to its default and needs the row's
// data. The row is destroyed last, since its Data and DLCMain are read until then. Packs whose
// name OnModToggled does not recognise are still removed from the library.
void UIDlcPanelController::DeleteMod(UIDlcModElement& element) {
    OnModToggled(element, false);
    // The downloaded file stays in the packs folder.
    if (element.DLCMain) {
        // Matching by file name removes every entry with that name, not just the first.
        std::erase_if(element.DLCMain->AllDLCDatas,
                      [&](const DLCModData& d) { return d.ModFileName == element.Data.ModFileName; });
        SaveDLCModMain(*element.DLCMain);
    }
    DestroyDLC(element);
}

void BuildDlcPanel(engine::GameObject& root) {
    // The root is switched off before the panel component is added, so that OnEnable does not meet
    // a half-built panel whose handles are still empty. Nothing here switches it on again; that is
    // left to whoever shows the panel.
    root.SetActive(false);
    root.AddComponent<engine::ui::RectTransform>();
    auto child = [](engine::GameObject* parent, const char* name) {
        auto* o = engine::GameObject::Create(name, parent);
        o->AddComponent<engine::ui::RectTransform>();
        return o;
    };
    // The label sits on a child object of its own, so the text and the button are separate
    // components on separate objects.
    auto button = [&](engine::GameObject* parent, const char* name, const char* label) {
        auto* o = child(parent, name);
        child(o, "Text")->AddComponent<engine::ui::Text>()->SetText(label);
        return o->AddComponent<engine::ui::Button>();
    };
    auto* privacy = child(&root, "DlcPrivacyPanel");
    auto* mainPage = child(&root, "MainPagePanel");
    auto* library = child(&root, "MyModLibraryPanel");
    auto* listContent = child(library, "Content");
    auto* download = child(&root, "DownloadModsPanel");
    auto* progress = child(&root, "ProgressPanel");
    auto* input = child(download, "inputDownloadURL");

    auto* panel = root.AddComponent<UIDlcPanelController>();
    panel->_dlcPrivacyPanel = privacy;
    panel->_txtprivacyTR = child(privacy, "txtprivacyTR")->AddComponent<engine::ui::Text>();
    panel->_txtprivacyEN = child(privacy, "txtprivacyEN")->AddComponent<engine::ui::Text>();
    panel->_btnAccept = button(privacy, "btnAccept", "Kabul Ediyorum / I Accept");
    panel->_btnPrivacyClose = button(privacy, "btnPrivacyClose", "X");
    panel->_mainPagePanel = mainPage;
    panel->_btnMyDlcPackages = button(mainPage, "btnMyDlcPackages", "My DLC Packages");
    panel->_btnDownloadMods = button(mainPage, "btnDownloadMods", "Download Mods");
    panel->_myModLibraryPanel = library;
    panel->_modElementPrefab = BuildDlcModElement;
    panel->_modElementParent = listContent;
    panel->_downloadModsPanel = download;
    panel->_inputDownloadURL = input->AddComponent<engine::ui::InputField>();
    panel->_btnDownloadFile = button(download, "btnDownloadFile", "Download");
    panel->_progressPanel = progress;
    panel->_txtDownloadProgress = child(progress, "txtDownloadProgress")->AddComponent<engine::ui::Text>();
    panel->_imgFillProgress = child(progress, "imgFillProgress")->AddComponent<engine::ui::Image>();
}

}  // namespace game
