// The document descriptions of the starting business models, written out as
// the document maker reads them: one command a line, a tab before its
// options, CR at the end of each line, in Mac Roman.

#include "tools/startingmodels/ORVDocumentModels.h"

#include "system/MacRoman.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Line {
    const char* command;
    std::string options;
};
using Lines = std::vector<Line>;

// Lines of the documents' tables on each page.
constexpr int kLinesPerPage = 22;

// The document is the whole sheet (A4, 595 x 842 points): everything stands
// inside these margins. Positions below are measured from the margins.
constexpr int kMarginLeft = 42;
constexpr int kMarginRight = 42;
constexpr int kMarginTop = 36;
constexpr int kMarginBottom = 36;

// The text box between the side margins.
std::string BetweenMargins()
{
    return ",LEFT=" + std::to_string(kMarginLeft) + ",RIGHT_R=" + std::to_string(kMarginRight);
}

void Append(Lines& to, const Lines& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// A line of text whose baseline is `v` points below the top margin,
// right-aligned on the right margin.
Line RightText(const std::string& text, const char* style, int v)
{
    return {"TEXT", "TEXT=" + text + ",STYLE=" + style + BetweenMargins() +
                        ",HJUSTIF=RIGHT,VPOS=" + std::to_string(kMarginTop + v)};
}

Line LeftText(const std::string& text, const char* style, int h, int v)
{
    return {"TEXT", "TEXT=" + text + ",STYLE=" + style + ",HPOS=" + std::to_string(kMarginLeft + h) +
                        ",VPOS=" + std::to_string(kMarginTop + v)};
}

// The same `up` points above the bottom margin.
Line RightTextFromBottom(const std::string& text, const char* style, int up)
{
    const std::string b = std::to_string(kMarginBottom + up);
    return {"TEXT", "TEXT=" + text + ",STYLE=" + style + BetweenMargins() + ",HJUSTIF=RIGHT,TOP_B=" + b +
                        ",BOTTOM_B=" + b};
}

Line LeftTextFromBottom(const std::string& text, const char* style, int up)
{
    const std::string b = std::to_string(kMarginBottom + up);
    return {"TEXT", "TEXT=" + text + ",STYLE=" + style + ",HPOS=" + std::to_string(kMarginLeft) + ",TOP_B=" + b +
                        ",BOTTOM_B=" + b};
}

// Styles, and the seller as the group's identity gives it.
Lines Opening()
{
    return {
        {"SCRIPT", "VERS=1.0"},
        {"STYLE", "NAME=Titre,SIZE=18,FACE=B"},
        {"STYLE", "NAME=Entete,SIZE=12,FACE=B"},
        {"STYLE", "NAME=Texte,SIZE=10"},
        {"STYLE", "NAME=Gras,SIZE=10,FACE=B"},
        {"STYLE", "NAME=Petit,SIZE=8,COLOR=DARKGRAY"},
        LeftText("<S_SOCIETE>", "Entete", 0, 30),
        LeftText("<S_ADRESSE>", "Texte", 0, 46),
        LeftText("<S_TEL>", "Texte", 0, 60),
        LeftText("<S_MAIL>", "Texte", 0, 74),
        {"GOTO", "TEST=EQUAL,VALUE1=<S_SIREN>,VALUE2=,TRUE=SansSiret"},
        LeftText("SIRET : <S_SIRET>", "Texte", 0, 88),
        {"LABEL", "NAME=SansSiret"},
    };
}

// Where the customer's block begins: the window of an envelope.
constexpr int kCustomerLeft = 270;

// The customer's address (its lines that are not empty, from `prefix`1),
// headed by `heading`, and the customer's reference.
Lines Customer(const char* heading, const char* prefix)
{
    Lines lines{LeftText(heading, "Petit", kCustomerLeft, 116)};
    for (int n = 1; n <= 6; ++n)
        lines.push_back(LeftText(std::string("<") + prefix + std::to_string(n) + ">", n == 1 ? "Gras" : "Texte",
                                 kCustomerLeft, 116 + 16 * n));
    Append(lines, {
                      {"GOTO", "TEST=EQUAL,VALUE1=<F_REF>,VALUE2=,TRUE=SansReference"},
                      LeftText("Votre référence : <F_REF>", "Texte", 0, 214),
                      {"LABEL", "NAME=SansReference"},
                  });
    return lines;
}

Line Column(const char* name, const char* width, const char* title, const char* content, const char* justif)
{
    return {"COLUMN", std::string("NAME=") + name + ",WIDTH=" + width + ",TITLE=" + title +
                          ",TITLE_STYLE=Gras,TITLE_HJUSTIF=" + justif + ",CONTENT=" + content +
                          ",CONTENT_STYLE=Texte,CONTENT_HJUSTIF=" + justif};
}

std::string Table(int top, const char* first, const std::vector<const char*>& columns)
{
    std::string options = BetweenMargins().substr(1) + ",HJUSTIF=FULL,TOP=" + std::to_string(kMarginTop + top) +
                          ",HHEIGHT=20,LHEIGHT=18,LINES=" + std::to_string(kLinesPerPage) + ",FIRSTLINE=" + first +
                          ",LSEP=OUI,HBKGCOLOR=LIGHTGRAY";
    for (const char* column : columns)
        options += std::string(",COLUMN=") + column;
    return options;
}

// In the bottom margin, under everything else.
Line PageNumber()
{
    return {"TEXT", "TEXT=Page <NOPAGE>,STYLE=Petit" + BetweenMargins() + ",HJUSTIF=CENTER,TOP_B=20,BOTTOM_B=20"};
}

// The document's lines: a table on the first page, under the heading, then
// as many pages as the lines need, each headed by `continued`.
Lines DocumentLines(const std::vector<const char*>& columns, const std::string& continued)
{
    const std::string perPage = std::to_string(kLinesPerPage);
    return {
        {"TABLE", Table(236, "1", columns)},
        PageNumber(),
        {"SET", "NAME=FAIT,VALUE=" + perPage},
        {"LABEL", "NAME=Suite"},
        {"GOTO", "TEST=INFEQUAL,VALUE1=<F_LNBR>,VALUE2=<FAIT>,TRUE=Fin"},
        {"NEWPAGE", ""},
        LeftText(continued, "Gras", 0, 30),
        {"TABLE", Table(50, "CONTINUE", columns)},
        PageNumber(),
        {"SET", "NAME=FAIT,VALUE=<FAIT>,INCREMENT=" + perPage},
        {"GOTO", "LABEL=Suite"},
        {"LABEL", "NAME=Fin"},
    };
}

const std::vector<const char*> kPricedColumns{"Ref", "Des", "Qte", "PU", "Remise", "TVA", "Total"};

Lines PricedColumns()
{
    return {
        Column("Ref", "70", "Référence", "<F_LREF>", "LEFT"),
        Column("Des", "REMAINING", "Désignation", "<F_LLIB>", "LEFT"),
        Column("Qte", "45", "Qté", "<F_LQTE>", "RIGHT"),
        Column("PU", "70", "P.U. HT", "<F_LPU>", "RIGHT"),
        Column("Remise", "50", "Remise", "<F_L%>", "RIGHT"),
        Column("TVA", "40", "TVA", "<F_LTX>", "RIGHT"),
        Column("Total", "75", "Total HT", "<F_LTOT>", "RIGHT"),
    };
}

// A document that carries no VAT (all of a seller's that keeps none: its
// total before tax is its total) gives the franchise mention the law asks
// for in place of a VAT of nothing.
Lines Totals()
{
    return {
        RightTextFromBottom("Total HT : <F_TOTALHT> €", "Texte", 100),
        {"GOTO", "TEST=EQUAL,VALUE1=<F_TOTALHT>,VALUE2=<F_TOTALTTC>,TRUE=SansTVA"},
        RightTextFromBottom("TVA : <F_TOTALTVA> €", "Texte", 84),
        {"GOTO", "LABEL=TotalTTC"},
        {"LABEL", "NAME=SansTVA"},
        RightTextFromBottom("\"TVA non applicable, art. 293 B du CGI\"", "Texte", 84),
        {"LABEL", "NAME=TotalTTC"},
        RightTextFromBottom("Total TTC : <F_TOTALTTC> €", "Gras", 66),
    };
}

Lines FactureModel()
{
    Lines lines = Opening();
    Append(lines, {
                      RightText("Facture", "Titre", 30),
                      RightText("N° <F_NUM>", "Gras", 50),
                      RightText("Date : <F_DATE>", "Texte", 66),
                      RightText("Échéance : <F_ECH>", "Texte", 82),
                  });
    Append(lines, Customer("Facturé à :", "F_ADRESSE"));
    Append(lines, PricedColumns());
    Append(lines, DocumentLines(kPricedColumns, "Facture n° <F_NUM> (suite)"));
    Append(lines, Totals());
    Append(lines, {
                      {"GOTO", "TEST=EQUAL,VALUE1=<F_SOLDE>,VALUE2=<F_TOTALTTC>,TRUE=SansAcompte"},
                      RightTextFromBottom("Déjà réglé : <F_ACOMPTE> €", "Texte", 50),
                      RightTextFromBottom("Reste à payer : <F_SOLDE> €", "Gras", 34),
                      {"LABEL", "NAME=SansAcompte"},
                      LeftTextFromBottom("Conditions de règlement : <F_MODALITE>", "Texte", 100),
                      LeftTextFromBottom("<F_MODE>", "Texte", 84),
                  });
    return lines;
}

Lines DevisModel()
{
    Lines lines = Opening();
    Append(lines, {
                      RightText("Devis", "Titre", 30),
                      RightText("N° <F_DNUM>", "Gras", 50),
                      RightText("Date : <F_DDATE>", "Texte", 66),
                  });
    Append(lines, Customer("Adressé à :", "F_ADRESSE"));
    Append(lines, PricedColumns());
    Append(lines, DocumentLines(kPricedColumns, "Devis n° <F_DNUM> (suite)"));
    Append(lines, Totals());
    lines.push_back(LeftTextFromBottom("\"Bon pour accord, date et signature :\"", "Texte", 100));
    return lines;
}

Lines BonDeLivraisonModel()
{
    Lines lines = Opening();
    Append(lines, {
                      RightText("Bon de livraison", "Titre", 30),
                      RightText("N° <F_BNUM>", "Gras", 50),
                      RightText("Date : <F_BDATE>", "Texte", 66),
                  });
    Append(lines, Customer("Livré à :", "F_LIVADRESSE"));
    Append(lines, {
                      Column("Ref", "90", "Référence", "<F_LREF>", "LEFT"),
                      Column("Des", "REMAINING", "Désignation", "<F_LLIB>", "LEFT"),
                      Column("Qte", "70", "Quantité", "<F_LQTE>", "RIGHT"),
                  });
    Append(lines, DocumentLines({"Ref", "Des", "Qte"}, "Bon de livraison n° <F_BNUM> (suite)"));
    lines.push_back(LeftTextFromBottom("\"Reçu le, signature du client :\"", "Texte", 100));
    return lines;
}

void Write(const std::filesystem::path& folder, const char* name, const Lines& lines)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string text;
    for (const Line& line : lines) {
        text += line.command;
        if (!line.options.empty())
            text += "\t" + line.options;
        text += "\r";
    }
    bool lossless = true;
    const std::string macRoman = Utf8ToMacRoman(text, &lossless);
    if (!lossless)
        throw std::runtime_error(std::string("the model ") + name + " has a character Mac Roman lacks");
    std::ofstream out(folder / std::filesystem::u8path(name), std::ios::binary | std::ios::trunc);
    out << macRoman;
    out.close();
    if (!out)
        throw std::runtime_error(std::string("the model ") + name + " cannot be written");
}

}  // namespace

void WriteDocumentModels(const std::filesystem::path& models)
{
    Write(models / std::filesystem::u8path("Devis"), "Devis.txt", DevisModel());
    Write(models / std::filesystem::u8path("Bons de livraison"), "Bon de livraison.txt", BonDeLivraisonModel());
    Write(models / std::filesystem::u8path("Factures"), "Facture.txt", FactureModel());
}
