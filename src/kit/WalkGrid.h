#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace kit {

// The ground a running soldier can cover, as square cells over one level of height: a cell
// is open when something under it carries him (its top a step below his feet) and nothing
// stands in it between his knees and his head, with room for his shoulders. Cells are
// marked from the solids of the level, so a cell that is open can be stood in anywhere
// inside it.
class WalkGrid {
public:
    static constexpr float kCell = 0.5f;        // metres along a cell's side
    static constexpr float kShoulders = 0.35f;  // metres kept clear round the body's centre
    static constexpr float kKnee = 0.5f;        // below the body's centre: what a run must clear
    static constexpr float kHead = 0.9f;        // above the body's centre
    static constexpr float kFeet = 1.0f;        // the ground under a standing body's centre
    static constexpr float kStep = 0.35f;       // how far the ground may be off that

    struct Solid {
        engine::Vec3 centre, half;  // a ball's radius in every entry of half
        engine::Quat toLocal;       // world to the solid's frame
        bool ball = false;
    };

    // Cells covering x from minX and z from minZ, for a body whose centre runs at `height`.
    WalkGrid(float minX, float minZ, int columns, int rows, float height);

    // The solid carries a body where its top lies under his feet, and blocks him where it
    // stands between his knees and his head.
    void add(const Solid& solid);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float height() const { return height_; }
    bool contains(int column, int row) const {
        return column >= 0 && row >= 0 && column < columns_ && row < rows_;
    }
    bool open(int column, int row) const {
        return contains(column, row) && cells_[index(column, row)] == kCarried;
    }
    // The cell a point lies in (perhaps outside the grid).
    void cellOf(const engine::Vec3& point, int& column, int& row) const;
    engine::Vec3 centreOf(int column, int row) const;
    // Whether a body runs from a to b through open cells only.
    bool clearLine(const engine::Vec3& a, const engine::Vec3& b) const;

private:
    enum : uint8_t { kCarried = 1, kBlocked = 2 };  // flags of a cell
    void addBall(const Solid& ball);
    // The columns of `row` within `reach` of (x, z), clipped to the grid; false if none.
    bool columnsWithin(int row, float x, float z, float reach, int& first, int& last) const;
    size_t index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    }

    float minX_, minZ_, height_;
    int columns_, rows_;
    std::vector<uint8_t> cells_;
};

}  // namespace kit
