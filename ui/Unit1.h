#pragma once

#include "ui/WindowAids.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace Ui {
class TForm1;
}

// The calculator window. Every change of a field or of the connection runs
// one recalculation pass (Calculate); nothing runs while it is built.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Reads the fields, the connection and the decimal separator, then marks
    // unreadable fields red and writes the five result lines.
    void Calculate();

    // The handlers of the fields' text changes and of the connection.
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void RadioGroup1Click();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::array<QLabel*, 5> ResultLines() const;  // Label10, Label11, Label16, Label9, Label18
    // What sits beside the design, built after the first frame (or at the
    // first pass, if that comes sooner).
    TWindowAids* WindowAids();

    std::unique_ptr<Ui::TForm1> ui;
    std::array<TWindowAids::TEntry, 6> AidEntries;
    TWindowAids* Aids = nullptr;  // owned as a child, once built
};

extern TForm1* Form1;
