/*
 * Drives PageViewer through real engine buttons and a text label, and checks the label together
 * with the entries each page change hands out. The fixture puts the controls into the pager's
 * handles and records each OnPageUpdated payload, so a test can compare the visible state as one
 * string. Handles and listener are in place before Initialize or SetElements runs, because those
 * calls already show the first page and raise the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/widgets/PageViewer.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace {

using engine::GameObject;
using game::PageViewer;

std::shared_ptr<std::vector<int>> Numbers(int count) {
    auto list = std::make_shared<std::vector<int>>();
    for (int i = 0; i < count; ++i)
        list->push_back(i);
    return list;
}

class PagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* screen = GameObject::Create("Warehouse");
        up_ = GameObject::Create("PageUp", screen)->AddComponent<engine::ui::Button>();
        down_ = GameObject::Create("PageDown", screen)->AddComponent<engine::ui::Button>();
        text_ = GameObject::Create("PageText", screen)->AddComponent<engine::ui::Text>();
        pager_._btnPageUp = engine::Handle<engine::ui::Button>(up_);
        pager_._btnPageDown = engine::Handle<engine::ui::Button>(down_);
        pager_._txtPage = engine::Handle<engine::ui::Text>(text_);
        pager_.OnPageUpdated.Add([this](const std::vector<int>& page) { pages_.push_back(page); });
    }

    // "text:entries" after each step, e.g. "2/3:5,6,7,8,9".
    std::string Shown() const {
        // Entries come from the last recorded event, so if a step raises none, the label is new
        // but the entries are those of an earlier page.
        std::string out = text_->text() + ":";
        if (!pages_.empty()) {
            for (std::size_t i = 0; i < pages_.back().size(); ++i)
                out += (i ? "," : "") + std::to_string(pages_.back()[i]);
        }
        return out;
    }

    // Declared first, so the engine exists before SetUp creates objects and is destroyed after the
    // pager that holds handles to them.
    engine::Engine engine_;
    engine::ui::Button* up_ = nullptr;
    engine::ui::Button* down_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    PageViewer<int> pager_;
    std::vector<std::vector<int>> pages_;
};

TEST_F(PagerTest, TwelveEntriesAtFivePerPageThroughTheButtons) {
    pager_.Initialize(Numbers(12));
    std::vector<std::string> seen{Shown()};
    // Twelve entries at five per page make three pages. PageUp moves to higher numbers, and the
    // third click finds the last page already showing. Initialize, three clicks up and one down
    // give the five events.
    for (int i = 0; i < 3; ++i) {
        up_->Click();
        seen.push_back(Shown());
    }
    down_->Click();
    seen.push_back(Shown());
    EXPECT_EQ(seen, (std::vector<std::string>{"1/3:0,1,2,3,4", "2/3:5,6,7,8,9", "3/3:10,11", "3/3:10,11",
                                              "2/3:5,6,7,8,9"}));
    // The last page shown again still raises the event.
    EXPECT_EQ(pages_.size(), 5u);
}

TEST_F(PagerTest, PreviousOnTheFirstPageStaysAndRaisesAgain) {
    pager_.Initialize(Numbers(7));
    pager_.PreviousPage();
    EXPECT_EQ(Shown(), "1/2:0,1,2,3,4");
    EXPECT_EQ(pages_.size(), 2u);
    EXPECT_EQ(pager_.CurrentPage(), 0);
}

TEST_F(PagerTest, EmptyListShowsCountsWithoutEvents) {
    pager_.Initialize(Numbers(0));
    EXPECT_EQ(text_->text(), "1/0");
    // The label shows the zero-based index plus one. With no pages, NextPage clamps to the last
    // index, -1, which reads 0/0, while PreviousPage clamps to 0, which reads 1/0.
    pager_.NextPage();
    EXPECT_EQ(text_->text(), "0/0");
    pager_.PreviousPage();
    EXPECT_EQ(text_->text(), "1/0");
    pager_.SetElements(nullptr);
    EXPECT_EQ(text_->text(), "1/0");
    EXPECT_TRUE(pages_.empty());

    // Leaves the index at -1, so SetElements has to bring it back to the first page for the new
    // list.
    pager_.NextPage();
    pager_.SetElements(Numbers(3));
    EXPECT_EQ(Shown(), "1/1:0,1,2");
}

TEST_F(PagerTest, PageCountsForListSizes) {
    struct Case {
        int count, perPage, pages;
    };
    // The count rounds up, so 11 at 5 gives 3 pages. A page size of zero or less acts as 1, so 4
    // at -2 gives 4.
    for (Case c : {Case{1, 5, 1}, Case{5, 5, 1}, Case{6, 5, 2}, Case{10, 5, 2}, Case{11, 5, 3}, Case{3, 1, 3},
                   Case{4, 0, 4}, Case{4, -2, 4}}) {
        PageViewer<int> pager;
        pager._pageItemsCount = c.perPage;
        pager.SetElements(Numbers(c.count));
        EXPECT_EQ(pager.MaxPage(), c.pages) << c.count << " at " << c.perPage;
    }
}

TEST_F(PagerTest, SharedListShowsLaterEntriesButKeepsItsPageCount) {
    auto list = Numbers(5);
    pager_.Initialize(list);
    list->push_back(5);
    list->push_back(6);
    pager_.NextPage();
    EXPECT_EQ(Shown(), "1/1:0,1,2,3,4");
    // The page size applies from the next page shown, but the page count is worked out only in
    // SetElements: seven entries still read 1/1 until the list is set again and gives 1/3.
    pager_._pageItemsCount = 3;
    pager_.PreviousPage();
    EXPECT_EQ(Shown(), "1/1:0,1,2");
    pager_.SetElements(list);
    EXPECT_EQ(Shown(), "1/3:0,1,2");

    // Entries removed behind the pager's back give an empty page, never a read past the end.
    pager_.NextPage();
    pager_.NextPage();
    // The third page starts at entry 6, past the two that remain. The event must still be raised
    // with an empty page, or Shown would repeat older entries.
    list->resize(2);
    pager_.PreviousPage();
    pager_.NextPage();
    EXPECT_EQ(Shown(), "3/3:");
}

TEST_F(PagerTest, ReferenceElementsAreSharedWithTheOwner) {
    struct Item {
        int id;
    };
    auto items = std::make_shared<std::vector<std::shared_ptr<Item>>>();
    for (int i = 0; i < 3; ++i)
        items->push_back(std::make_shared<Item>(Item{i}));
    PageViewer<std::shared_ptr<Item>> pager;
    std::vector<std::shared_ptr<Item>> page;
    pager.OnPageUpdated.Add([&](const auto& p) { page = p; });
    pager.SetElements(items);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[1].get(), (*items)[1].get());
}

TEST_F(PagerTest, ButtonsOutlivingThePagerNoLongerCallIt) {
    {
        // Only the up button is set, so Initialize must also work with the other handles empty.
        // Leaving the block must remove the listener, or the click below would call into a
        // destroyed pager.
        PageViewer<int> shortLived;
        shortLived._btnPageUp = engine::Handle<engine::ui::Button>(up_);
        shortLived.Initialize(Numbers(12));
        EXPECT_EQ(up_->onClick.listenerCount(), 1u);
    }
    EXPECT_EQ(up_->onClick.listenerCount(), 0u);
    up_->Click();
}

}  // namespace
