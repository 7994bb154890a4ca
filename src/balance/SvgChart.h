#pragma once

#include <string>
#include <vector>

namespace balance {

// A small chart drawn as SVG text: bars or a line over numbered categories (the levels),
// with a value axis from 0 to a top value. Enough for the balance report; no library.
class SvgChart {
public:
    static constexpr int kWidth = 760;
    static constexpr int kHeight = 260;

    struct Point {
        std::string label;  // under the category: "1" .. "30"
        double value = 0;
    };

    SvgChart(std::string title, std::string unit, double top);

    // Bars, one per point, in the colour given ("#4e9a06").
    std::string bars(const std::vector<Point>& points, const std::string& colour) const;
    // A line through the points, with a dot on each.
    std::string line(const std::vector<Point>& points, const std::string& colour) const;

private:
    std::string frame(size_t count, const std::vector<Point>& points) const;
    double x(size_t index, size_t count) const;
    double y(double value) const;

    std::string title_;
    std::string unit_;
    double top_;
};

// Text made safe inside SVG or HTML.
std::string escapeMarkup(const std::string& text);

}  // namespace balance
