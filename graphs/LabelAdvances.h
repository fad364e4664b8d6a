#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>

// The advances of the characters that number labels are made of ("0"–"9",
// ".", "-"), in the text engine's 1/64 pixel, for one font. When the font
// sets every pair of them without kerning, a label's advance is the sum of
// its characters' advances, so the width of a label thousands of digits
// long, and the place of any of its characters, come without shaping it.
class TLabelAdvances {
public:
    explicit TLabelAdvances(const QFontMetricsF& metrics);

    // True when `text` is made of those characters only and the font sets
    // them additively: then Width and Offset are exact.
    bool Covers(const QString& text) const;

    // The width that QFontMetrics::horizontalAdvance gives for `text`.
    int Width(const QString& text) const;

    // The advance of one of those characters, in 1/64 pixel.
    int Advance64(QChar c) const { return m_advance[static_cast<std::size_t>(Slot(c))]; }

    // The advances of `font` on `device`, measured once per font and
    // resolution; for painting on the GUI thread.
    static const TLabelAdvances& For(const QFont& font, QPaintDevice* device);

private:
    static constexpr int Unknown = -1;
    static int Slot(QChar c);

    bool m_additive = true;
    std::array<int, 12> m_advance{}; // 1/64 pixel
};
