#pragma once
// A drawing environment for a pane that must draw at once, outside the
// platform's drawing cycle (a mouse tracking, a quick feedback). The
// environment covers the pane's view and lives as long as the builder.
//
//   CPGraphicContextBuilder builder(&pane);
//   if (builder.CanDraw())
//       pane.DrawSomething(builder.GetGraphicContext());

#include <memory>

class CPGraphicEnv;
class CPPane;

class CPGraphicContextBuilder {
public:
    // The environment is made whenever the pane has a view, shown or not.
    explicit CPGraphicContextBuilder(CPPane* pane);
    virtual ~CPGraphicContextBuilder();
    CPGraphicContextBuilder(const CPGraphicContextBuilder&) = delete;
    CPGraphicContextBuilder& operator=(const CPGraphicContextBuilder&) = delete;

    // Whether what is drawn can be seen: the pane has a view and neither it
    // nor any view above it is hidden.
    bool CanDraw() const { return mCanDraw; }
    // Null when the pane has no view or its view gives no environment.
    CPGraphicEnv* GetGraphicContext() const { return mEnv.get(); }

private:
    std::unique_ptr<CPGraphicEnv> mEnv;
    bool mCanDraw = false;
};
