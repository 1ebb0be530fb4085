#include "framework/charts/camembertScene.h"

#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The frustum: x from -1 to 1 (a square image), y from -1 to 1, near 1.75.
constexpr double kNear = 1.75;
// The global ambient light on the colour.
constexpr float kAmbient = 0.2f;
constexpr float kShininess = 64.0f;

struct SceneLight {
    GLPoint direction;  // towards the light, eye space, unit length
    float intensity;    // diffuse and specular, grey
};
const SceneLight kSceneLights[] = {
    {{1.0f, 0.0f, 0.0f}, 0.2f},
    {{0.0f, 1.0f, 0.0f}, 0.2f},
    {{0.0f, 0.0f, -1.0f}, 1.0f},
};

float dot(GLPoint a, GLPoint b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

GLPoint movedBy(GLPoint p, float dx, float dy)
{
    return GLPoint{p.x + dx, p.y + dy, p.z};
}

bool insideSceneCube(GLPoint p)
{
    return p.x >= rmin && p.x <= rmax && p.y >= rmin && p.y <= rmax && p.z >= rmin && p.z <= rmax;
}

float clampUnit(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// An opaque colour as 8-bit components.
std::uint32_t imageColor(const CPRGBAColor& c)
{
    const auto byte = [](float v) { return std::uint32_t(std::lround(clampUnit(v) * 255.0f)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// Twice the signed area in image pixels, rows downwards: negative for a
// quadrilateral that turns counter-clockwise on screen, its front.
double signedArea(const CPFloatPoint (&c)[4])
{
    double area = 0.0;
    for (int k = 0; k < 4; ++k) {
        const CPFloatPoint& p = c[k];
        const CPFloatPoint& q = c[(k + 1) % 4];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

}  // namespace

PieProjection::PieProjection(int side, const PieCamera& camera)
    : mDistance(-(camera.depth * 2.5f + 2.5f)), mSide(double(side))
{
    // Rotation about x by theta, then about y by phi (applied first).
    const double t = double(camera.theta) * kPi / 180.0;
    const double f = double(camera.phi) * kPi / 180.0;
    const double ct = std::cos(t), st = std::sin(t), cf = std::cos(f), sf = std::sin(f);
    const double rx[3][3] = {{1, 0, 0}, {0, ct, -st}, {0, st, ct}};
    const double ry[3][3] = {{cf, 0, sf}, {0, 1, 0}, {-sf, 0, cf}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += rx[r][k] * ry[k][c];
            mRotation[r][c] = float(sum);
        }
}

GLPoint PieProjection::turn(GLPoint v) const
{
    return GLPoint{mRotation[0][0] * v.x + mRotation[0][1] * v.y + mRotation[0][2] * v.z,
                   mRotation[1][0] * v.x + mRotation[1][1] * v.y + mRotation[1][2] * v.z,
                   mRotation[2][0] * v.x + mRotation[2][1] * v.y + mRotation[2][2] * v.z};
}

GLPoint PieProjection::toEye(GLPoint p) const
{
    GLPoint e = turn(p);
    e.z += mDistance;
    return e;
}

CPFloatPoint PieProjection::toImage(GLPoint eye) const
{
    const double w = -double(eye.z);
    const double ndcX = kNear * eye.x / w;
    const double ndcY = kNear * eye.y / w;
    return CPFloatPoint{(ndcX + 1.0) / 2.0 * mSide, mSide - (ndcY + 1.0) / 2.0 * mSide};
}

CPRGBAColor pieLitColor(const CPRGBAColor& color, GLPoint normal)
{
    float light = kAmbient;
    float specular = 0.0f;
    for (const SceneLight& l : kSceneLights) {
        const float facing = dot(normal, l.direction);
        if (facing <= 0.0f)
            continue;
        light += facing * l.intensity;
        // The half-way vector of a viewer far along +z; none for a light
        // straight behind the scene.
        const GLPoint half{l.direction.x, l.direction.y, l.direction.z + 1.0f};
        const float length = std::sqrt(dot(half, half));
        if (length > 0.0f) {
            const float h = dot(normal, half) / length;
            if (h > 0.0f)
                specular += std::pow(h, kShininess) * l.intensity;
        }
    }
    return CPRGBAColor{clampUnit(color.red * light + specular), clampUnit(color.green * light + specular),
                       clampUnit(color.blue * light + specular), 1.0f};
}

std::vector<PieQuad> pieSceneQuads(const PieProjection& projection, const std::vector<PieSliceScene>& slices,
                                   bool lit)
{
    std::vector<PieQuad> quads;
    quads.reserve(slices.size() * std::size_t(stepU_3D * (stepT_3D + 2)));
    for (const PieSliceScene& slice : slices) {
        if (!slice.points || !slice.normals)
            continue;
        const graphicSliceGrid& p = *slice.points;
        const float dx = slice.angle > 0.0f ? float(std::cos(slice.angle) / 10.0) : 0.0f;
        const float dy = slice.angle > 0.0f ? float(std::sin(slice.angle) / 10.0) : 0.0f;
        const CPRGBAColor flat{slice.color.red, slice.color.green, slice.color.blue, 1.0f};
        for (int i = 0; i < stepU_3D; ++i) {
            for (int j = 0; j <= stepT_3D + 1; ++j) {
                const GLPoint model[4] = {p[i][j], p[i + 1][j], p[i + 1][j + 1], p[i][j + 1]};
                if (!std::all_of(std::begin(model), std::end(model), insideSceneCube))
                    continue;
                PieQuad quad;
                float depth = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    const GLPoint eye = projection.toEye(movedBy(model[k], dx, dy));
                    quad.corners[k] = projection.toImage(eye);
                    depth += eye.z;
                }
                // Back faces and quadrilaterals without area are not seen.
                if (!(signedArea(quad.corners) < 0.0))
                    continue;
                quad.depth = depth / 4.0f;
                quad.color = lit ? pieLitColor(slice.color, projection.turn((*slice.normals)[i][j])) : flat;
                quads.push_back(quad);
            }
        }
    }
    // Farthest first; equal depths keep the slices' order. Sorting the keys
    // alone moves far less than sorting the quadrilaterals.
    std::vector<std::pair<float, std::uint32_t>> order(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i)
        order[i] = {quads[i].depth, std::uint32_t(i)};
    std::sort(order.begin(), order.end());
    std::vector<PieQuad> sorted;
    sorted.reserve(quads.size());
    for (const auto& key : order)
        sorted.push_back(quads[key.second]);
    return sorted;
}

void paintPieScene(CPGraphicEnv& env, int side, const PieCamera& camera, const std::vector<PieSliceScene>& slices,
                   const CPRGBAColor& background, bool picking, double labelSize)
{
    const PieProjection projection(side, camera);
    env.SaveGraphicState();
    // Neighbouring quadrilaterals must meet without a seam of background.
    const bool antialiasing = env.SetAntiAliasing(false);
    const double s = double(side);
    env.SetFillColor(CPRGBAColor{background.red, background.green, background.blue, 1.0f});
    env.BeginPath();
    env.MoveToPoint(CPFloatPoint{0.0, 0.0});
    env.AddLineToPoint(CPFloatPoint{s, 0.0});
    env.AddLineToPoint(CPFloatPoint{s, s});
    env.AddLineToPoint(CPFloatPoint{0.0, s});
    env.ClosePath();
    env.FillPath();

    // Quadrilaterals that follow each other in the drawing order with the
    // same colour, as the image keeps it, are filled as one path: all turn
    // the same way, and each fill costs far more than its area.
    const std::vector<PieQuad> quads = pieSceneQuads(projection, slices, !picking);
    std::uint32_t runColor = 0;
    bool inRun = false;
    for (const PieQuad& quad : quads) {
        const std::uint32_t color = imageColor(quad.color);
        if (inRun && color != runColor)
            env.FillPath();
        if (!inRun || color != runColor) {
            env.SetFillColor(quad.color);
            env.BeginPath();
            runColor = color;
            inRun = true;
        }
        env.MoveToPoint(quad.corners[0]);
        for (int k = 1; k < 4; ++k)
            env.AddLineToPoint(quad.corners[k]);
        env.ClosePath();
    }
    if (inRun)
        env.FillPath();
    env.SetAntiAliasing(antialiasing);

    if (!picking) {
        const CPTextFont font{"Helvetica", labelSize, false};
        env.SetFillColor(CPRGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
        for (const PieSliceScene& slice : slices) {
            if (!slice.points)
                continue;
            const graphicSliceGrid& p = *slice.points;
            // Two thirds out along the slice's middle, just above its top.
            GLPoint at{p[stepU_3D * 2 / 3][stepT_3D / 2].x, p[stepU_3D * 2 / 3][stepT_3D / 2].y,
                       p[stepU_3D / 2][stepT_3D / 2].z + 0.02f};
            if (slice.angle > 0.0f)
                at = movedBy(at, float(std::cos(slice.angle) / 10.0), float(std::sin(slice.angle) / 10.0));
            env.DrawTextAtAngle(slice.label, projection.toImage(projection.toEye(at)), 0.0, font, false);
        }
    }
    env.RestoreGraphicState();
}
