// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/AlphabetEvent.h"

#include <QObject>
#include <QString>

namespace bl {

class DPIUtil;

// The A to Z strip beside the category list. It does not draw its letters: it shows one picture and maps a
// vertical position onto that picture's rows by a rule anchored at K and at P, with sizes fixed from the
// device profile when the strip is made. Touching or sliding along it reports each new letter once.
class Alphabet : public QObject {
    Q_OBJECT
    // The picture for this strip's sizes, a path inside the QML module, and its size in pixels: the strip is
    // exactly the picture, shown at its own size, since positions are mapped in the picture's pixels.
    Q_PROPERTY(QString picture READ getAlphabet CONSTANT)
    Q_PROPERTY(int stripWidth READ stripWidth CONSTANT)
    Q_PROPERTY(int stripHeight READ stripHeight CONSTANT)
    // A finger or the mouse button is down on the strip.
    Q_PROPERTY(bool isDown READ isDown NOTIFY pressedChanged)
public:
    static inline const QString SYMBOLS = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ#");

    // Reads the profile once; a strip made before the profile is written keeps the wrong sizes.
    explicit Alphabet(const DPIUtil& profile, QObject* parent = nullptr);

    QString getAlphabet() const;
    // The symbol at vertical position y (pixels from the strip's top) in a strip h pixels high.
    QString getLetter(double y, int h) const;

    int symbolHeight() const { return _symbolHeight; }
    int vGap() const { return _vGap; }
    int vGapHalf() const { return _vGapHalf; }
    int beforeK() const { return _beforeK; }
    int beforeP() const { return _beforeP; }
    int stripWidth() const;
    int stripHeight() const;

    bool isDown() const { return _isDown; }
    QString oldLetter() const { return _oldLetter; }

    // Input, with y in the strip's pixels and h the strip's height. Touch entering or leaving the strip is
    // not input: a finger that slides off keeps reporting until it is lifted.
    Q_INVOKABLE void touchBegin(double y, int h);
    Q_INVOKABLE void touchMove(double y, int h);
    Q_INVOKABLE void touchEnd();
    Q_INVOKABLE void mouseDown(double y, int h);
    Q_INVOKABLE void mouseMove(double y, int h);
    Q_INVOKABLE void mouseUp();
    Q_INVOKABLE void mouseLeave();

signals:
    void newLetterSelected(const bl::AlphabetEvent& event);
    void pressedChanged();
    // The mouse notices, after the strip has handled them; the category screen drives its highlight band
    // from them.
    void mousePressed();
    void mouseReleased();
    void mouseLeft();

private:
    void press(double y, int h);
    void move(double y, int h);
    void release();
    void setDown(bool down);
    void report(double y, int h);

    int _symbolHeight;
    int _vGap;
    int _vGapHalf;
    int _beforeK;
    int _beforeP;
    bool _isDown = false;
    QString _oldLetter = QStringLiteral("-"); // no symbol, so the first touch always reports
};

} // namespace bl
