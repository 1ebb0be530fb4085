#pragma once
// The recording environment with what a chart drew kept in a form tests can
// read: every stroked or filled path with its points and line width, and
// every text with its place, angle and font. Places are in the
// environment's space (y downwards).

#include "framework/charts/graphicBaseView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <string>
#include <vector>

struct ChartPath {
    std::vector<CPFloatPoint> points;
    double width = 0.0;
    bool filled = false;
};

struct ChartText {
    std::string text;
    CPFloatPoint at;
    double angle = 0.0;
    CPTextFont font;
    bool outline = false;
};

class ChartTestEnv : public CPRecordingGraphicEnv {
public:
    std::vector<ChartPath> paths;
    std::vector<ChartText> texts;

    void BeginPath() override
    {
        CPRecordingGraphicEnv::BeginPath();
        mCurrent = ChartPath{};
    }
    void MoveToPoint(CPFloatPoint p) override
    {
        CPRecordingGraphicEnv::MoveToPoint(p);
        mCurrent.points.push_back(p);
    }
    void AddLineToPoint(CPFloatPoint p) override
    {
        CPRecordingGraphicEnv::AddLineToPoint(p);
        mCurrent.points.push_back(p);
    }
    void SetLineWidth(double width) override
    {
        CPRecordingGraphicEnv::SetLineWidth(width);
        mWidth = width;
    }
    void StrokePath() override
    {
        CPRecordingGraphicEnv::StrokePath();
        mCurrent.width = mWidth;
        paths.push_back(mCurrent);
        mCurrent = ChartPath{};
    }
    void FillPath() override
    {
        CPRecordingGraphicEnv::FillPath();
        mCurrent.filled = true;
        paths.push_back(mCurrent);
        mCurrent = ChartPath{};
    }
    void ClipToPath() override
    {
        CPRecordingGraphicEnv::ClipToPath();
        mCurrent = ChartPath{};
    }
    void DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees, const CPTextFont& font,
                         bool outline) override
    {
        CPRecordingGraphicEnv::DrawTextAtAngle(text, at, degrees, font, outline);
        texts.push_back(ChartText{text, at, degrees, font, outline});
    }

    const ChartText* FindText(const std::string& text) const
    {
        for (const ChartText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

private:
    ChartPath mCurrent;
    double mWidth = 1.0;
};

// Puts the chart layout values back as a test found them.
class ChartLayoutGuard {
public:
    ~ChartLayoutGuard()
    {
        margin_left = mValues[0];
        margin_right = mValues[1];
        margin_top = mValues[2];
        margin_bottom = mValues[3];
        line_width = mValues[4];
    }

private:
    float mValues[5] = {margin_left, margin_right, margin_top, margin_bottom, line_width};
};
