#pragma once

#include <QAbstractButton>

namespace quorlin {

// One 16 x 16 glyph button of the caption strip.
class CaptionButton : public QAbstractButton
{
    Q_OBJECT
  public:
    enum class Glyph { Minimize, Maximize, Close };
    static constexpr int Side = 16;

    CaptionButton(Glyph glyph, QWidget* parent);

    Glyph glyph() const { return glyph_; }
    void setGlyphColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Glyph glyph_;
    QColor glyphColor_;
};

} // namespace quorlin
