/*
 * Packs rectangles onto square pages in rows, handing out positions and counting pictures. A
 * request tries the existing pages in order and opens a new one only when none has room. Pictures
 * join only a page's newest row, and space freed by a release comes back once the page's count
 * reaches zero.
 */
#include "render/AtlasShelves.h"

#include <algorithm>

namespace render {

AtlasShelves::AtlasShelves(int pageSize, int mostPages, int cornerPatch)
    : size_(pageSize), most_(mostPages), patch_(cornerPatch) {}

bool AtlasShelves::fits(int width, int height) const {
    // Height leaves out the patch because a picture as wide as the page cannot sit beside it: on a
    // 256 page with a patch of 4 it lands at y 4, so 252 is the tallest.
    return width > 0 && height > 0 && width <= size_ && height <= size_ - patch_;
}

bool AtlasShelves::reserveOn(Page& page, int width, int height, Spot& spot) const {
    if (page.pictures == 0) {
        // Emptied: filled again from the top, beside the corner's patch.
        page.x = patch_, page.y = 0, page.rowHeight = patch_;
    }
    if (page.x + width > size_) {
        page.y += page.rowHeight;
        page.x = 0, page.rowHeight = 0;
    }
    if (page.x + width > size_ || page.y + height > size_) return false;
    spot.x = page.x, spot.y = page.y;
    page.x += width;
    page.rowHeight = std::max(page.rowHeight, height);
    ++page.pictures;
    return true;
}

AtlasShelves::Spot AtlasShelves::reserve(int width, int height) {
    Spot spot;
    if (!fits(width, height)) return spot;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (reserveOn(pages_[i], width, height, spot)) {
            spot.page = static_cast<int>(i);
            return spot;
        }
    if (pages() >= most_) return spot;
    pages_.emplace_back();
    if (reserveOn(pages_.back(), width, height, spot)) spot.page = pages() - 1;
    return spot;
}

void AtlasShelves::release(int page) {
    if (page < 0 || page >= pages()) return;
    Page& p = pages_[static_cast<size_t>(page)];
    if (p.pictures > 0) --p.pictures;
}

}  // namespace render
