// The folder that holds the content files, "version.json" and "Dlc.json", and
// nothing else: a folder of its own inside the data folder, so the patcher,
// which writes names a server chose, can never reach the credential store or
// the stored settings beside it. Names handed in (from manifests, servers,
// callers) are joined only when they are plain content file names.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace game {

class ContentFolder {
public:
    // <data folder>/content (made when missing). The first call for a data
    // folder moves in the content an earlier version kept in the data folder.
    static std::filesystem::path Get();
    // Overrides the folder itself (tests, a packed content folder); an empty
    // path goes back to the one inside the data folder.
    static void Set(std::filesystem::path folder);

    // Folder + "/" + name, or none when the name is not a plain content name.
    static std::optional<std::filesystem::path> Resolve(std::string_view fileName);

    // One file name of printable ASCII without folder separators, drive or
    // stream marks and wildcards, not hidden, not "." or "..", and not ending
    // in a dot or a space (which some file systems drop).
    static bool IsPlainContentName(std::string_view fileName);

    // Moves the content of an earlier version's layout (content straight in
    // the data folder) into `content`: every plain name its manifest lists,
    // every bundle file, "Dlc.json", the content packs, and the manifest last.
    // Files that are not content (credentials, settings, logs) stay. A file
    // already in `content` is kept and the old one left where it was.
    // Returns how many were moved.
    static int MoveEarlierContent(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& content);

    static constexpr const char* kFolderName = "content";
};

}  // namespace game
