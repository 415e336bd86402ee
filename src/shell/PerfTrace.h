#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quorlin {

// Timing hook for the benchmarks: when QUORLIN_PERF_TRACE names a file, the first paint of the
// watched window appends "first-paint <CLOCK_MONOTONIC ns>" to it. Off (does nothing) otherwise.
class PerfTrace : public QObject
{
  public:
    // Watches the window when the variable is set; the trace is a child of the window.
    static void watchFirstPaint(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    PerfTrace(QString path, QWidget* window);

    QString path_;
};

} // namespace quorlin
