// The UI font (DejaVu Sans and its bold and oblique faces) opened once per pixel size, and the
// text metrics that layouts use when the presenter draws, so links are hit where they are drawn.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/text/FontMetrics.h"

namespace app {

class FontCache final : public engine::ui::FontMetrics {
public:
    // `regularPath` names the regular face; the bold and oblique faces are looked for beside it
    // ("-Bold", "-Oblique", "-BoldOblique"), falling back to the regular one.
    explicit FontCache(std::string regularPath);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // False when the regular face cannot be opened (text is then not drawn).
    bool ok() const { return ok_; }
    // The face at a pixel size (sizes are rounded, at least 1), or null.
    TTF_Font* Get(float size, bool bold, bool italic) const;

    float Advance(std::string_view utf8, float size, bool bold, bool italic) const override;
    float Ascent(float size) const override;
    float LineHeight(float size) const override;

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    std::string PathFor(bool bold, bool italic) const;

    std::string regularPath_;
    bool ok_ = false;
    mutable std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
};

}  // namespace app
