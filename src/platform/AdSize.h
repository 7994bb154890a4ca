#pragma once

namespace platform {

// A banner size of the mobile ads SDK, in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    bool isMediumRectangle() const { return width == 300 && height == 250; }
    bool operator==(const AdSize&) const = default;
};

}  // namespace platform
