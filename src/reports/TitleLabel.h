#pragma once

#include <QLabel>

namespace reports {

/// A one-line label that, when its text is wider than itself, ends it with an ellipsis rather than
/// cutting it off unseen, and shows the whole text as its tool tip. text() stays the whole text.
class TitleLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    /// The text as drawn at the label's present width.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace reports
