/*
 * Draws a chart by appending SVG elements to one string, with no state beyond the title, unit and
 * top value set at construction. Both kinds of chart first call frame(), which opens the document
 * and lays down background, grid and labels, then add their own shapes and the closing tag. Later
 * elements paint over earlier ones, so the data lies on top of the grid. Labels and shapes share
 * x() and y(), which keeps them aligned.
 */
#include "balance/SvgChart.h"

#include <algorithm>

#include <fmt/format.h>

namespace balance {

namespace {
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 34;
constexpr double kBottom = 40;
constexpr int kGridLines = 4;
}  // namespace

// Works one character at a time into a new string, so the ampersand of an entity just written is
// not escaped again.
std::string escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A top of zero or less becomes 1, because y() divides by it.
SvgChart::SvgChart(std::string title, std::string unit, double top)
    : title_(std::move(title)), unit_(std::move(unit)), top_(top > 0 ? top : 1) {}

// Gives the middle of a category's slot: with 4 points the span is 688, so index 0 lands at 56 +
// 688 * 0.5 / 4 = 142. An empty chart counts as one slot to avoid dividing by zero.
double SvgChart::x(size_t index, size_t count) const {
    double span = kWidth - kLeft - kRight;
    return kLeft + span * (static_cast<double>(index) + 0.5) /
                       static_cast<double>(std::max<size_t>(count, 1));
}

// SVG's y grows downwards, hence the 1 minus: 0 maps to 220, the top value to 34. Values outside
// the range are clamped to the plot's edges.
double SvgChart::y(double value) const {
    double span = kHeight - kTop - kBottom;
    return kTop + span * (1 - std::clamp(value / top_, 0.0, 1.0));
}

// Leaves the svg element open; the caller must append the closing tag.
std::string SvgChart::frame(size_t count, const std::vector<Point>& points) const {
    std::string out = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} "
        "{}\" "
        "font-family=\"sans-serif\" font-size=\"11\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        "<text x=\"{}\" y=\"20\" font-size=\"14\" font-weight=\"bold\">{}</text>\n",
        kWidth, kHeight, kWidth, kHeight, kLeft, escapeMarkup(title_));
    // Inclusive, so 4 divisions give 5 lines: a top of 100 labels 0, 25, 50, 75 and 100.
    for (int i = 0; i <= kGridLines; ++i) {
        double value = top_ * i / kGridLines;
        double gy = y(value);
        out += fmt::format(
            "<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#dddddd\"/>\n"
            "<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{:g}{}</text>\n",
            kLeft, gy, kWidth - kRight, gy, kLeft - 6, gy + 4, value, escapeMarkup(unit_));
    }
    for (size_t i = 0; i < points.size(); ++i)
        out += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
                           x(i, count), kHeight - kBottom + 16, escapeMarkup(points[i].label));
    out += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">level</text>\n",
                       (kLeft + kWidth - kRight) / 2, kHeight - 6);
    return out;
}

std::string SvgChart::bars(const std::vector<Point>& points, const std::string& colour) const {
    size_t count = points.size();
    std::string out = frame(count, points);
    double slot = (kWidth - kLeft - kRight) / static_cast<double>(std::max<size_t>(count, 1));
    double width = slot * 0.7;
    for (size_t i = 0; i < count; ++i) {
        // A value above the top gets a full-height bar and a negative one a height of 0, while the
        // tooltip still shows the real number.
        double top = y(points[i].value);
        out += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\">"
            "<title>level {}: {:g}{}</title></rect>\n",
            x(i, count) - width / 2, top, width, y(0) - top, colour, escapeMarkup(points[i].label),
            points[i].value, escapeMarkup(unit_));
    }
    return out + "</svg>\n";
}

std::string SvgChart::line(const std::vector<Point>& points, const std::string& colour) const {
    size_t count = points.size();
    std::string out = frame(count, points);
    std::string path;
    for (size_t i = 0; i < count; ++i)
        path += fmt::format("{}{:.1f},{:.1f}", i ? " " : "", x(i, count), y(points[i].value));
    out += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n",
                       path, colour);
    for (size_t i = 0; i < count; ++i)
        out += fmt::format(
            "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"{}\"><title>level {}: {:g}{}"
            "</title></circle>\n",
            x(i, count), y(points[i].value), colour, escapeMarkup(points[i].label), points[i].value,
            escapeMarkup(unit_));
    return out + "</svg>\n";
}

}  // namespace balance
