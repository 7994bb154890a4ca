#include "kit/WalkGrid.h"

#include <algorithm>
#include <cmath>

namespace kit {

using engine::Vec3;

namespace {
// From a cell's centre to its corners: a solid kept this much further off keeps clear of
// every point of the cell.
constexpr float kHalfDiagonal = WalkGrid::kCell * 0.7072f;
}  // namespace

WalkGrid::WalkGrid(float minX, float minZ, int columns, int rows, float height)
    : minX_(minX),
      minZ_(minZ),
      height_(height),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0) {}

namespace {
// A solid's frame as rows of a matrix: a point's local coordinates are three dot products.
struct Frame {
    Vec3 x, y, z, centre, half;

    explicit Frame(const WalkGrid::Solid& solid)
        : x(solid.toLocal.rotate({1, 0, 0})),
          y(solid.toLocal.rotate({0, 1, 0})),
          z(solid.toLocal.rotate({0, 0, 1})),
          centre(solid.centre),
          half(solid.half) {
        // Rows of the matrix that takes world offsets to the solid's frame.
        Vec3 rx{x.x, y.x, z.x}, ry{x.y, y.y, z.y}, rz{x.z, y.z, z.z};
        x = rx;
        y = ry;
        z = rz;
    }
    bool holds(const Vec3& point, float growAcross, float growUp) const {
        Vec3 d = point - centre;
        return std::fabs(x.dot(d)) <= half.x + growAcross &&
               std::fabs(z.dot(d)) <= half.z + growAcross && std::fabs(y.dot(d)) <= half.y + growUp;
    }
    // How far the solid reaches up and down from its centre, in the world.
    float upReach() const {
        return std::fabs(x.y) * half.x + std::fabs(y.y) * half.y + std::fabs(z.y) * half.z;
    }
};

constexpr float kBandGrowth = 0.1f;  // up and down round each height looked at
}  // namespace

void WalkGrid::add(const Solid& solid) {
    if (solid.ball) {
        addBall(solid);
        return;
    }
    Frame frame(solid);
    float up = frame.upReach();
    float top = solid.centre.y + up, bottom = solid.centre.y - up;
    float feet = height_ - kFeet;
    bool carries = top >= feet - kStep && top <= feet + kStep;
    bool blocks = top >= height_ - kKnee - kBandGrowth && bottom <= height_ + kHead + kBandGrowth;
    if (!carries && !blocks) return;
    // The cells under the solid's reach, grown by what keeps a body clear of it.
    const float grow = kShoulders + kHalfDiagonal;
    float reach = solid.half.length() + grow;
    int c0, r0, c1, r1;
    cellOf(solid.centre - Vec3{reach, 0, reach}, c0, r0);
    cellOf(solid.centre + Vec3{reach, 0, reach}, c1, r1);
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, columns_ - 1);
    r1 = std::min(r1, rows_ - 1);
    // Heights from his knee to his head, close enough that no solid slips between them.
    const float bands[] = {height_ - kKnee, height_ - 0.15f, height_ + 0.2f, height_ + 0.55f,
                           height_ + kHead};
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            Vec3 at = centreOf(column, row);
            uint8_t& cell = cells_[index(column, row)];
            if (carries && !(cell & kCarried) && frame.holds({at.x, feet - 0.05f, at.z}, 0, kStep))
                cell |= kCarried;
            if (!blocks || (cell & kBlocked)) continue;
            for (float y : bands) {
                if (frame.holds({at.x, y, at.z}, grow, kBandGrowth)) {
                    cell |= kBlocked;
                    break;
                }
            }
        }
    }
}

// A ball (the level's hills are great balls sunk in the ground) blocks the cells where it
// rises between his knees and his head, and carries him where its top is under his feet.
void WalkGrid::addBall(const Solid& ball) {
    const float radius = ball.half.x;
    const float grow = kShoulders + kHalfDiagonal;
    float knee = height_ - kKnee - kBandGrowth, head = height_ + kHead + kBandGrowth;
    float nearestBand = std::clamp(ball.centre.y, knee, head) - ball.centre.y;
    float feet = height_ - kFeet;
    float lowTop = feet - kStep - ball.centre.y, highTop = feet + kStep - ball.centre.y;
    // Across: blocked within `blocking`; carried between `carryInner` and `carryOuter`.
    float blocking = radius > std::fabs(nearestBand)
                         ? std::sqrt(radius * radius - nearestBand * nearestBand) + grow
                         : -1;
    auto across = [radius](float up) {  // how far out the ball's top is at height `up`
        return up >= radius ? -1.0f : up <= 0 ? radius : std::sqrt(radius * radius - up * up);
    };
    float carryOuter = across(lowTop), carryInner = across(highTop);
    float reach = std::max(blocking, carryOuter);
    if (reach < 0) return;
    int r0, r1, unused;
    cellOf(ball.centre - Vec3{0, 0, reach}, unused, r0);
    cellOf(ball.centre + Vec3{0, 0, reach}, unused, r1);
    for (int row = std::max(r0, 0); row <= std::min(r1, rows_ - 1); ++row) {
        int first, last;
        if (!columnsWithin(row, ball.centre.x, ball.centre.z, reach, first, last)) continue;
        for (int column = first; column <= last; ++column) {
            Vec3 at = centreOf(column, row);
            float out = std::hypot(at.x - ball.centre.x, at.z - ball.centre.z);
            uint8_t& cell = cells_[index(column, row)];
            if (out <= blocking) cell |= kBlocked;
            if (out <= carryOuter && out >= carryInner) cell |= kCarried;
        }
    }
}

bool WalkGrid::columnsWithin(int row, float x, float z, float reach, int& first, int& last) const {
    float dz = centreOf(0, row).z - z;
    if (std::fabs(dz) > reach) return false;
    float half = std::sqrt(reach * reach - dz * dz);
    int unused;
    cellOf({x - half, 0, z}, first, unused);
    cellOf({x + half, 0, z}, last, unused);
    first = std::max(first, 0);
    last = std::min(last, columns_ - 1);
    return first <= last;
}

void WalkGrid::cellOf(const Vec3& point, int& column, int& row) const {
    column = static_cast<int>(std::floor((point.x - minX_) / kCell));
    row = static_cast<int>(std::floor((point.z - minZ_) / kCell));
}

Vec3 WalkGrid::centreOf(int column, int row) const {
    return {minX_ + (static_cast<float>(column) + 0.5f) * kCell, height_,
            minZ_ + (static_cast<float>(row) + 0.5f) * kCell};
}

// Every cell the line crosses, in steps shorter than a cell's half, corners included.
bool WalkGrid::clearLine(const Vec3& a, const Vec3& b) const {
    float dx = b.x - a.x, dz = b.z - a.z;
    float length = std::sqrt(dx * dx + dz * dz);
    int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.25f))));
    int lastColumn = 0, lastRow = 0;
    bool first = true;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        int column, row;
        cellOf({a.x + dx * t, 0, a.z + dz * t}, column, row);
        if (!first && column == lastColumn && row == lastRow) continue;
        // Passing from one cell to its diagonal neighbour touches the two beside them.
        if (!first && column != lastColumn && row != lastRow &&
            (!open(lastColumn, row) || !open(column, lastRow)))
            return false;
        if (!open(column, row)) return false;
        lastColumn = column;
        lastRow = row;
        first = false;
    }
    return true;
}

}  // namespace kit
