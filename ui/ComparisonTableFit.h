#pragma once

#include <QFontMetrics>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

class QTableView;
class TComparisonModel;

// What a text's width depends on: the text with every digit 1-9 as 0,
// since all digits take one width in the desktop's fonts.
//   "3,55" -> "0,00";  "не вращается (ниже 2,52 В)" -> "не вращается (ниже 0,00 В)"
std::u16string DigitShape(std::u16string_view text);

// How the comparison's table is sized for its content: its columns wide or
// narrow for the room there is, each as wide as its widest number (and a
// narrow one as its longest word), the connections' names whole on three
// lines or more, each row as high as its words and its heading, and the
// table as high as its rows. Texts are measured once for each shape: all
// digits take one width in the desktop's fonts, so "3,55" is measured as
// "0,00", and a keystroke that changes digits alone measures nothing anew.
class TComparisonTableFit {
public:
    // Fixes the wide and the narrow widths for the table's font, and its
    // headers' defaults.
    TComparisonTableFit(QTableView& table, const TComparisonModel& model);

    // The columns' widths for `room`, the width the table may take with its
    // frame; with `words` (a cell of words, a name, the rows or the columns
    // changed), the heights too. True where the table's size changed.
    bool Fit(int room, bool words);
    // Without columns: the header alone.
    void FitEmpty();

private:
    int HeaderHeight() const;  // the connections' names, on three lines or more

    struct TWidths {
        int Heading = 0;  // the rows' headings
        int Column = 0;   // a connection's
    };
    // Widths and wrapped heights of texts in one font, kept by DigitShape.
    class TMeasure {
    public:
        explicit TMeasure(const QFont& font) : Metrics(font) {}
        int Advance(std::u16string_view text);
        int LongestWord(std::u16string_view text);   // of its words, split at spaces
        int Height(std::u16string_view text, int width);  // wrapped at `width`
        const QFontMetrics Metrics;

    private:
        using TKept = std::unordered_map<std::u16string, int>;
        template <class F> int Kept(TKept& kept, std::u16string key, F measure);
        TKept Advances, LongestWords, Heights;
    };

    QTableView& Table;
    const TComparisonModel& Model;
    TMeasure Plain, Bold;  // the table's font; bold, as the calculator's column is
    TWidths Wide, Narrow;
};
