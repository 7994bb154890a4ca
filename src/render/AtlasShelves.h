#pragma once

#include <vector>

namespace render {

// Where pictures go on a few square pages: rows filled left to right, top to bottom, each
// page emptied whole once none of its pictures is left. The page's top left corner is kept
// for a patch of its own. Plain bookkeeping: the pixels are the caller's.
class AtlasShelves {
public:
    struct Spot {
        int page = -1;  // -1: no room on any page
        int x = 0, y = 0;
    };

    AtlasShelves(int pageSize, int mostPages, int cornerPatch);

    // A place for a picture of this size, on a page already there when one has room, else on a
    // new page (pages() grows) while there may be more.
    Spot reserve(int width, int height);
    // A picture on the page is gone.
    void release(int page);

    int pages() const { return static_cast<int>(pages_.size()); }
    int picturesOn(int page) const { return pages_[static_cast<size_t>(page)].pictures; }

private:
    struct Page {
        int x = 0, y = 0, rowHeight = 0;  // where the next picture goes
        int pictures = 0;
    };
    bool fits(int width, int height) const;
    bool reserveOn(Page& page, int width, int height, Spot& spot) const;

    int size_, most_, patch_;
    std::vector<Page> pages_;
};

}  // namespace render
