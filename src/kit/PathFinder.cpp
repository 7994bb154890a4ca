/*
 * Turns two world points into a list of corners to run through. Each end is first matched to an
 * open cell, an A* search joins the two cells, and a last pass drops the corners that a clear
 * straight line can skip. The search's arrays are shared by all calls and kept between them, so
 * two routes must not be worked out at the same time.
 */
#include "kit/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <utility>

namespace kit {

using engine::Vec3;

namespace {

constexpr float kDiagonal = 1.41421356f;

struct Cell {
    int column = 0, row = 0;
};

// The search's notes on each cell, kept between searches: a cell whose stamp is not the
// current search's has not been reached yet, so nothing is cleared between searches.
struct Scratch {
    std::vector<uint32_t> stamp;
    std::vector<float> cost;
    std::vector<int32_t> from;
    uint32_t search = 0;

    // Must run before a search touches the arrays. They grow for a larger grid and are reused as
    // they are for a smaller one, since stamps left by earlier searches differ from the new
    // number.
    void begin(size_t cells) {
        if (stamp.size() < cells) {
            stamp.assign(cells, 0);
            cost.resize(cells);
            from.resize(cells);
        }
        // 0 is the stamp of a cell never touched, so it cannot serve as a search number: every
        // such cell would count as reached.
        if (++search == 0) {  // the stamps went round: start them again
            std::fill(stamp.begin(), stamp.end(), 0);
            search = 1;
        }
    }
    bool reached(size_t i) const { return stamp[i] == search; }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

float squareOf(float v) {
    return v * v;
}

// The open cell nearest the point, within a few cells of its own.
bool nearestOpen(const WalkGrid& grid, const Vec3& point, Cell& out) {
    int column, row;
    grid.cellOf(point, column, row);
    if (grid.open(column, row)) {
        out = {column, row};
        return true;
    }
    float best = std::numeric_limits<float>::max();
    for (int dr = -PathFinder::kNearestOpenReach; dr <= PathFinder::kNearestOpenReach; ++dr) {
        for (int dc = -PathFinder::kNearestOpenReach; dc <= PathFinder::kNearestOpenReach; ++dc) {
            if (!grid.open(column + dc, row + dr)) continue;
            Vec3 at = grid.centreOf(column + dc, row + dr);
            // Measured from the point itself, not from its cell's centre, so the side of the cell
            // it stands on decides between neighbours. Squares order the same as distances and
            // save the root.
            float distance = squareOf(at.x - point.x) + squareOf(at.z - point.z);
            if (distance < best) {
                best = distance;
                out = {column + dc, row + dr};
            }
        }
    }
    return best < std::numeric_limits<float>::max();
}

// Length over open ground with eight-way steps: diagonals cover the smaller difference, straight
// steps the rest. 3 columns and 1 row apart gives 3 + 0.414 = 3.414 cells, times the cell size. It
// never exceeds the true cost, which the search needs to find the shortest way.
float estimate(const Cell& a, const Cell& b) {
    float dc = static_cast<float>(std::abs(a.column - b.column));
    float dr = static_cast<float>(std::abs(a.row - b.row));
    return (std::max(dc, dr) + (kDiagonal - 1) * std::min(dc, dr)) * WalkGrid::kCell;
}

// The cells from start to goal, or none when the goal is not reached within the search.
std::vector<Cell> search(const WalkGrid& grid, const Cell& start, const Cell& goal) {
    const int columns = grid.columns();
    auto indexOf = [columns](const Cell& c) {
        // Row by row: on a grid 10 columns wide, column 3 of row 2 is 23, and cellAt turns 23 back
        // into the same cell.
        return static_cast<size_t>(c.row) * static_cast<size_t>(columns) +
               static_cast<size_t>(c.column);
    };
    auto cellAt = [columns](size_t i) {
        return Cell{static_cast<int>(i % static_cast<size_t>(columns)),
                    static_cast<int>(i / static_cast<size_t>(columns))};
    };
    Scratch& s = scratch();
    s.begin(static_cast<size_t>(grid.columns()) * static_cast<size_t>(grid.rows()));
    using Entry = std::pair<float, size_t>;  // estimated whole length, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    size_t first = indexOf(start), last = indexOf(goal);
    s.stamp[first] = s.search;
    s.cost[first] = 0;
    // No cell comes before the start; the walk back from the goal stops at this -1.
    s.from[first] = -1;
    open.push({estimate(start, goal), first});
    int searched = 0;
    while (!open.empty() && searched < PathFinder::kMostCellsSearched) {
        auto [estimated, i] = open.top();
        open.pop();
        Cell here = cellAt(i);
        // A cheaper way to a cell pushes a second entry and leaves the first in the queue. The
        // older one then promises more than the cell's present cost gives and is dropped; the
        // small margin allows for rounding.
        if (estimated > s.cost[i] + estimate(here, goal) + 1e-4f) continue;  // a stale entry
        if (i == last) break;
        ++searched;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                Cell next{here.column + dc, here.row + dr};
                if (!grid.open(next.column, next.row)) continue;
                // A diagonal step passes both cells beside it: no cutting a solid's corner.
                if (dr != 0 && dc != 0 &&
                    (!grid.open(here.column + dc, here.row) ||
                     !grid.open(here.column, here.row + dr)))
                    continue;
                float step = (dr != 0 && dc != 0 ? kDiagonal : 1.0f) * WalkGrid::kCell;
                size_t j = indexOf(next);
                float cost = s.cost[i] + step;
                if (s.reached(j) && s.cost[j] <= cost) continue;
                s.stamp[j] = s.search;
                s.cost[j] = cost;
                s.from[j] = static_cast<int32_t>(i);
                open.push({cost + estimate(next, goal), j});
            }
        }
    }
    // The goal may have been stamped but not yet taken from the queue when the cell limit ends the
    // loop. Its chain of `from` is whole even then, so a route is still returned.
    if (!s.reached(last)) return {};
    std::vector<Cell> cells;
    for (int32_t i = static_cast<int32_t>(last); i >= 0; i = s.from[static_cast<size_t>(i)])
        cells.push_back(cellAt(static_cast<size_t>(i)));
    std::reverse(cells.begin(), cells.end());
    return cells;
}

bool inOpenCell(const WalkGrid& grid, const Vec3& point) {
    int column, row;
    grid.cellOf(point, column, row);
    return grid.open(column, row);
}

float legLength(const Vec3& a, const Vec3& b) {
    return std::sqrt(squareOf(b.x - a.x) + squareOf(b.z - a.z));
}

}  // namespace

PathFinder::Route PathFinder::route(const WalkGrid& grid, const Vec3& from, const Vec3& to) {
    Route out;
    Cell start, goal;
    if (!nearestOpen(grid, from, start) || !nearestOpen(grid, to, goal)) return out;
    std::vector<Cell> cells = search(grid, start, goal);
    if (cells.empty()) return out;
    // The corners to pull straight: each end itself where it stands in the open.
    std::vector<Vec3> corners;
    corners.reserve(cells.size());
    for (const Cell& c : cells)
        corners.push_back(grid.centreOf(c.column, c.row));
    bool fromOpen = inOpenCell(grid, from), toOpen = inOpenCell(grid, to);
    if (fromOpen) corners.front() = from;
    if (toOpen) corners.back() = to;
    std::vector<Vec3> pulled{corners.front()};
    size_t anchor = 0;
    while (anchor + 1 < corners.size()) {
        // The next corner is taken without a check, so each round moves on. If corner 0 sees 1, 2
        // and 3 but not 4, then 3 is kept and the next leg is stretched from there.
        size_t reach = anchor + 1;
        while (reach + 1 < corners.size() && grid.clearLine(corners[anchor], corners[reach + 1]))
            ++reach;
        pulled.push_back(corners[reach]);
        anchor = reach;
    }
    // The first corner is left out when it is `from` itself, as the runner already stands there;
    // otherwise it is the open cell he must step to first.
    if (!fromOpen) out.points.push_back(pulled.front());
    out.points.insert(out.points.end(), pulled.begin() + 1, pulled.end());
    if (!toOpen) out.points.push_back(to);
    if (out.points.empty()) out.points.push_back(to);  // from and to in one cell
    out.points.back().y = to.y;
    // Counted from `from`, so a straight step to or from an open cell is included. Height is
    // ignored.
    Vec3 at = from;
    for (const Vec3& p : out.points) {
        out.length += legLength(at, p);
        at = p;
    }
    out.found = true;
    return out;
}

}  // namespace kit
