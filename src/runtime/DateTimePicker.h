#pragma once

#include <QDateTimeEdit>

namespace runtime {

/// A date or date-and-time picker that takes a typed text whole, read by its display format: typed
/// dates, times and "A", "AM", "P" or "PM" give exactly what was typed. A text that is no date puts the
/// last value back when the box is left. The arrow keys step the part under the caret, and the
/// calendar drops down, as in any date box. Times are clock times without a zone.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit DateTimePicker(const QString& displayFormat, QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// True while the box shows a typed text that is not yet its value.
    bool typedSinceTaken() const;
};

} // namespace runtime
