// Generic pager over a caller's list: cuts out the current page and hands it to
// the owner through OnPageUpdated; the owner fills its own slots. Embedded as a
// field of the owning screen, with a page-up and page-down button and a counter.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/ui/widgets/PagerControls.h"

namespace game {

template <typename T>
class PageViewer {
public:
    using List = std::vector<T>;

    PageViewer() = default;
    // Buttons call back into this object, so it stays where it was built.
    PageViewer(const PageViewer&) = delete;
    PageViewer& operator=(const PageViewer&) = delete;
    ~PageViewer() { controls_.Unbind(); }

    // Set in the screen's layout builder.
    int _pageItemsCount = 5;
    engine::Handle<engine::ui::Button> _btnPageUp;
    engine::Handle<engine::ui::Button> _btnPageDown;
    engine::Handle<engine::ui::Text> _txtPage;

    ObservableEvent<List> OnPageUpdated;

    int CurrentPage() const { return _currentPage; }
    int PageItemsCount() const { return _pageItemsCount; }
    int MaxPage() const { return _maxPage; }

    // Once, when the owner initialises.
    void Initialize(std::shared_ptr<const List> list) {
        controls_.Bind(
            _btnPageUp, _btnPageDown, [this] { NextPage(); }, [this] { PreviousPage(); });
        SetElements(std::move(list));
    }

    // The list is shared, not copied: entries the owner adds later show on the
    // next Refresh, while the page count follows only the next SetElements.
    void SetElements(std::shared_ptr<const List> list) {
        _currentElements = std::move(list);
        _currentPage = 0;
        const std::size_t count = _currentElements ? _currentElements->size() : 0;
        const std::size_t perPage = EffectivePageSize();
        _maxPage = static_cast<int>((count + perPage - 1) / perPage);
        Refresh();
    }

    void NextPage() {
        _currentPage += 1;
        if (_currentPage >= _maxPage)
            _currentPage = _maxPage - 1;
        Refresh();
    }

    void PreviousPage() {
        _currentPage -= 1;
        if (_currentPage < 0)
            _currentPage = 0;
        Refresh();
    }

    // "2/7" for the second of seven pages.
    std::string PageText() const { return std::to_string(_currentPage + 1) + "/" + std::to_string(_maxPage); }

private:
    // A page size of zero or less in a layout would make every page empty and
    // the page count meaningless; one entry per page keeps the screen usable.
    std::size_t EffectivePageSize() const {
        return _pageItemsCount > 0 ? static_cast<std::size_t>(_pageItemsCount) : 1;
    }

    void Refresh() {
        PagerControls::SetText(_txtPage, PageText());
        if (!_currentElements || _currentElements->empty())
            return;
        const List& all = *_currentElements;
        const std::size_t perPage = EffectivePageSize();
        // The current page is never negative here: an empty list returned above,
        // and a non-empty one has at least one page.
        const std::size_t first = static_cast<std::size_t>(_currentPage < 0 ? 0 : _currentPage) * perPage;
        List page;
        if (first < all.size()) {
            const std::size_t last = std::min(first + perPage, all.size());
            page.assign(all.begin() + static_cast<std::ptrdiff_t>(first),
                        all.begin() + static_cast<std::ptrdiff_t>(last));
        }
        OnPageUpdated.Raise(page);
    }

    int _currentPage = 0;
    int _maxPage = 0;
    std::shared_ptr<const List> _currentElements;
    PagerControls controls_;
};

}  // namespace game
