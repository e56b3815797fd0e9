// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// In-process latencies from a click to the completed paint of what it shows,
// and the CPU time the program uses while it waits. Prints one line a figure:
//   metric NAME VALUE UNIT
// Usage: bench_latency [REPETITIONS] [IDLE_SECONDS]

#include "Form1.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time of the whole process since it began, all threads together; only the
// difference between two calls is of use.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Sorts its own copy. Needs at least one value, which main ensures by raising the repetitions to
// 1. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notices the first paint of a widget, or of any widget in a window of a
// given name.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, const char *windowName)
        : m_widget(widget)
        , m_windowName(QString::fromLatin1(windowName ? windowName : ""))
    {
        // On the application, the filter sees the events of every widget, so a window created only
        // after the watch began is caught too.
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        // The empty-name test matters: without it, a watch given no window name would match any
        // window that has no object name.
        if (widget == m_widget
            || (!m_windowName.isEmpty() && widget->window()->objectName() == m_windowName))
            m_painted = true;
        // The event goes on to the widget, so the flag is set just before the painting is done,
        // not after it.
        return false;
    }

private:
    QWidget *m_widget;
    QString m_windowName;
    bool m_painted = false;
};

// Milliseconds from the click to the end of the event processing in which
// the watched paint was done and flushed.
double clickToPaint(QWidget *button, QWidget *widget, const char *windowName)
{
    PaintWatch watch(widget, windowName);
    const auto start = Clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    // A paint that never comes is not reported as a failure: the function then returns about 5000
    // ms, and that enters the median.
    const auto deadline = start + std::chrono::seconds(5);
    while (!watch.painted() && Clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents);
    QApplication::processEvents(QEventLoop::AllEvents); // the flush after the paint
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The sender must be a Form1, as the cast is unchecked. The connection is made here, so an
// emission before this call is not seen; after ten seconds the wait ends without telling the
// caller.
void waitFor(QObject *sender, void (Form1::*signal)())
{
    QEventLoop loop;
    QObject::connect(static_cast<Form1 *>(sender), signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
}

QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

void print(const char *name, double value, const char *unit)
{
    std::printf("metric %s %.3f %s\n", name, value, unit);
    // Flushed a line at a time, so the figures already taken get out even if a later step ends the
    // program.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // QApplication has already removed the options it knows from argc and argv. Text that is not a
    // number reads as 0 and is raised to 1.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    std::vector<double> verdict, tableFirst, tableLater, cross;
    for (int i = 0; i < repetitions; ++i) {
        auto form = std::make_unique<Form1>();
        // Keeps the repetitions short; the pause at its own length is measured on a separate form
        // below.
        form->setPauseDuration(std::chrono::milliseconds(1));
        form->setBeep([] { /* silent */ });
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return 1;
        auto *answer = form->findChild<QLineEdit *>(QStringLiteral("Text5"));
        auto *ok = form->findChild<QPushButton *>(QStringLiteral("Command1"));
        auto *help1 = form->findChild<QPushButton *>(QStringLiteral("Command2"));
        auto *help2 = form->findChild<QPushButton *>(QStringLiteral("Command3"));
        auto *message = form->findChild<QWidget *>(QStringLiteral("Text15"));

        answer->setText(QStringLiteral("0"));
        verdict.push_back(clickToPaint(ok, message, nullptr));
        // The feedback must be over before the help is clicked, or its work would fall into the
        // next figure.
        waitFor(form.get(), &Form1::answerFinished);

        // No widget pointer is given here: the window is recognised by its object name when it
        // paints.
        tableFirst.push_back(clickToPaint(help1, nullptr, "tabaiuto"));
        QTest::mouseClick(
            topLevel("tabaiuto")->findChild<QPushButton *>(QStringLiteral("Command1")),
            Qt::LeftButton);
        answer->clear();
        QTest::mouseClick(ok, Qt::LeftButton); // enables help 1 again
        QApplication::processEvents();
        tableLater.push_back(clickToPaint(help1, nullptr, "tabaiuto"));

        cross.push_back(clickToPaint(help2, nullptr, "tabaiuto1"));
        // Destroyed here, not at the end of the scope, so that events its destruction leaves
        // behind are handled before the next form is timed.
        form.reset();
        QApplication::processEvents();
    }
    print("latency_ok_to_verdict", median(verdict), "ms");
    print("latency_help1_first", median(tableFirst), "ms");
    print("latency_help1_later", median(tableLater), "ms");
    print("latency_help2_cross", median(cross), "ms");

    // CPU over one real feedback pause, and over idle seconds.
    Form1 form;
    // No setPauseDuration here: this form keeps its own pause.
    form.setBeep([] { /* silent */ });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // Works off what showing the window left pending, so that it is not charged to the pause.
    QApplication::processEvents();
    form.findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("0"));
    // Read after the answer text is set, so the figure covers the click and the pause but not the
    // typing.
    const double beforePause = cpuMilliseconds();
    const auto pauseStart = Clock::now();
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    waitFor(&form, &Form1::answerFinished);
    // Taken before anything is printed, to keep the output out of the wall time.
    const double pauseWall =
        std::chrono::duration<double, std::milli>(Clock::now() - pauseStart).count();
    print("cpu_during_pause", cpuMilliseconds() - beforePause, "ms");
    print("pause_wall_time", pauseWall, "ms");

    QApplication::processEvents();
    const double beforeIdle = cpuMilliseconds();
    QEventLoop idle;
    // A running event loop sleeps until something is due, whereas the polling in clickToPaint
    // would itself use up the CPU being measured.
    QTimer::singleShot(std::chrono::seconds(idleSeconds), &idle, &QEventLoop::quit);
    idle.exec();
    print("cpu_idle", cpuMilliseconds() - beforeIdle, "ms");
    // The length asked for, not a measured one, to set cpu_idle against: 20 ms over 10 s is 0.2 %
    // of one core.
    print("idle_seconds", idleSeconds, "s");
    return 0;
}
