#include "app/business/invoicing/ORVFactureDialogItems.h"

#include <cmath>

#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

namespace {

constexpr short kPanelTexts = 616;
enum : short {
    kReferenceCaption = 5,
    kDesignationCaption = 6,
    kQuantiteCaption = 7,
    kPUCaption = 8,
    kTVACaption = 9,
    kRemiseCaption = 10,
    kTotalHTCaption = 11,
    kListSeparator = 12,
    kTVARateText = 13,
    kTTCText = 14,
    kTVAText = 15,
    kTotalHTText = 16,
    kMargeText = 18,
    kEcoText = 19,
};

constexpr unsigned short kGeneva = 3;
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
constexpr unsigned short kTextMode = 1;
constexpr double kPanelTolerance = 0.0001;

bool IsNegligible(double value)
{
    return value > -kPanelTolerance && value < kPanelTolerance;
}

unsigned char* Caption(short index, unsigned char* out)
{
    return CPStrGet(kPanelTexts, index, out);
}

// Entry `index` of the dialog's texts with ^1 to ^3 filled.
unsigned char* Filled(short index, unsigned char* out, const unsigned char* first, const unsigned char* second = nullptr,
                      const unsigned char* third = nullptr)
{
    Caption(index, out);
    CPStrInsertVar(out, 1, first);
    if (second)
        CPStrInsertVar(out, 2, second);
    if (third)
        CPStrInsertVar(out, 3, third);
    return out;
}

// The margin rate cut toward zero to a whole number; a quotient a hair
// below a whole number from binary arithmetic counts as that number.
long MarginRate(double ht, double purchase)
{
    if (IsNegligible(ht))
        return 0;
    const double rate = 100.0 * (ht - purchase) / ht;
    return static_cast<long>(std::trunc(rate + (rate < 0 ? -1e-7 : 1e-7)));
}

}  // namespace

ORVFactureHeaderItem::ORVFactureHeaderItem(ORVFactureDialogClass* dialog)
    : CPDialogCustomItem(dialog, kORVFactureLignesHeader), mDialog(dialog)
{
}

void ORVFactureHeaderItem::Draw(CPGraphicEnv* env, Rect rect)
{
    const short* c = mDialog->GetColumns();
    const bool withTVA = mDialog->HasTVA();
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(kGeneva, 9, kPlain, kTextMode);
    const short baseline = static_cast<short>(rect.bottom - 6);
    struct Column {
        short caption;
        short left;
        short right;
    };
    const Column captions[] = {
        {kReferenceCaption, c[0], c[1]},
        {kDesignationCaption, static_cast<short>(c[1] - 1), c[2]},
        {kQuantiteCaption, static_cast<short>(c[2] - 1), c[3]},
        {kPUCaption, static_cast<short>(c[3] - 1), withTVA ? c[6] : c[4]},
        {kTVACaption, static_cast<short>(c[6] - 1), c[4]},
        {kRemiseCaption, static_cast<short>(c[4] - 1), c[5]},
        {kTotalHTCaption, static_cast<short>(c[5] - 1), rect.right},
    };
    unsigned char text[256];
    for (const Column& column : captions) {
        if (column.caption == kTVACaption && !withTVA)
            continue;
        env->DrawCenterString(column.left, column.right, baseline, Caption(column.caption, text));
    }
}

ORVFactureTotauxItem::ORVFactureTotauxItem(ORVFactureDialogClass* dialog)
    : CPDialogCustomItem(dialog, kORVFactureTotaux), mDialog(dialog)
{
}

void ORVFactureTotauxItem::Draw(CPGraphicEnv* env, Rect rect)
{
    if (!IsVisible())
        return;
    ORVUserPreferences& group = mDialog->GetPrefs();
    const short decimals = group.GetDecimals();
    const bool thousands = group.GetThousands();
    CPArray_T<FactureTVATotal> rates;
    double ht = 0, tva = 0, ttc = 0, eco = 0, purchase = 0;
    mDialog->GetWorkingFacture().CalculateTotal(&group, group.GetArticles(), group.GetTVAs(), rates, false, &ht, &tva,
                                                &ttc, &eco, &purchase, decimals);
    const bool withTVA = mDialog->HasTVA();

    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(kGeneva, 10, kPlain, kTextMode);
    env->FrameRect(rect);

    unsigned char text[256];
    unsigned char first[256];
    unsigned char second[256];
    unsigned char third[256];
    const short left = static_cast<short>(rect.left + 5);
    const short line1 = static_cast<short>(rect.top + 12);
    const short line2 = static_cast<short>(rect.top + 25);
    if (withTVA) {
        unsigned char separator[256];
        Caption(kListSeparator, separator);
        unsigned char list[256] = {0};
        for (unsigned int i = 1; i <= rates.GetNumItems(); ++i) {
            FactureTVATotal rate;
            rates.GetArrayItem(i, &rate);
            if (IsNegligible(rate.totalTVA))
                continue;
            if (list[0] != 0)
                CPStrConcat(list, separator);
            CPStrConcat(list, Filled(kTVARateText, text, MacNumToStr(rate.taux, first, 1, false),
                                     MacNumToStr(rate.totalTVA, second, 2, false)));
        }
        if (list[0] != 0)
            env->DrawLeftString(left, line1, list);
    }
    if (!IsNegligible(purchase)) {
        CPLongToString(static_cast<std::int32_t>(MarginRate(ht, purchase)), third);
        Filled(kMargeText, text, MacNumToStr(purchase, first, decimals, thousands),
               MacNumToStr(ht - purchase, second, decimals, thousands), third);
        env->DrawLeftString(left, withTVA ? line2 : line1, text);
    }

    short right = static_cast<short>(rect.right - 5);
    if (!IsNegligible(eco))
        env->DrawRightString(right, line1, Filled(kEcoText, text, MacNumToStr(eco, first, decimals, thousands)));
    env->SetTextFace(kBold);
    if (withTVA) {
        unsigned char separator[256];
        Caption(kListSeparator, separator);
        Filled(kTTCText, text, MacNumToStr(ttc, first, decimals, thousands));
        env->DrawRightString(right, line2, text);
        right = static_cast<short>(right - env->GetStringWidth(text) - 5);
        CPStrConcat(Filled(kTVAText, text, MacNumToStr(tva, first, decimals, thousands)), separator);
        env->DrawRightString(right, line2, text);
        right = static_cast<short>(right - env->GetStringWidth(text) - 5);
        CPStrConcat(Filled(kTotalHTText, text, MacNumToStr(ht, first, decimals, thousands)), separator);
        env->DrawRightString(right, line2, text);
    } else {
        env->DrawRightString(right, line2, Filled(kTotalHTText, text, MacNumToStr(ht, first, decimals, thousands)));
    }
}
