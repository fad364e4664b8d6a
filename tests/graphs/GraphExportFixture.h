#pragma once

#include "graphs/DorGraph.h"
#include "graphs/GraphExportMenu.h"
#include "graphs/LeafGraph.h"
#include "graphs/PaintBox.h"
#include "graphs/PanicleGraph.h"
#include "graphs/ResultTable.h"
#include "graphs/VelGraph.h"
#include "platform/AppPaths.h"
#include "platform/DateTimeText.h"
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// What the tests of the graph menu share: the worked example in a graph
// window, the user at the save dialog, and a home of their own.

// The worked example's total and lines, with damaged-grain rates over
// 50 days in steps of 10 (系統2 stops earlier).
inline TResultList WorkedExample()
{
    struct Values {
        const char16_t* name;
        QList<long double> lesions;
        int maxDays;
        QList<long double> rates;
    };
    const Values values[] = {
        {u"合計", {1, 6.5L, 42.25L, 274.625L}, 50, {0, 5, 20, 45.5L, 60, 70}},
        {u"系統1", {0.5L, 3.25L, 21.125L, 137.3125L}, 50, {0, 10, 40, 91, 100, 100}},
        {u"系統2", {0.5L, 3.25L, 21.125L, 137.3125L}, 20, {0, 1.0L / 3, 2}},
    };
    TResultList list;
    for (const Values& v : values) {
        auto record = std::make_unique<TBlastCount>(QString::fromUtf16(v.name), 4, 68.65625L);
        for (int j = 0; j < 4; ++j)
            record->SetLesionsNoResistance(j, v.lesions[j]);
        record->SetMaxDays(static_cast<std::uint16_t>(v.maxDays));
        record->SetDayInterval(10);
        for (int i = 0; i < v.rates.size(); ++i)
            record->SetDamageRate(i, v.rates[i]);
        list.push_back(std::move(record));
    }
    return list;
}

inline const double StartDate = DateTimeText::FromDate(QDate(2008, 8, 5));
inline const long double PanicleThreshold = 35;

// One graph window on the worked example, shown, and one of its paint areas.
struct Graph {
    Graph(const QString& area, const QString& title)
    {
        if (area == QLatin1String("PaintBox1")) {
            window = std::make_unique<TFormVelGraph>();
        } else {
            auto panicle = std::make_unique<TFormDorGraph>();
            panicle->SetThreshold(PanicleThreshold);
            panicle->SetStartDate(StartDate);
            window = std::move(panicle);
        }
        window->SetTitle(title);
        window->SetResultList(&list);
        window->Prepare();
        window->show();
        box = static_cast<TPaintBox*>(window->findChild<QWidget*>(area));
        menu = box ? box->findChild<TGraphExportMenu*>() : nullptr;
    }

    // What the paint area's values are: the leaf table on the leaf graphs,
    // the damaged-grain rates by date on the panicle graph.
    TResultTable Table() const
    {
        return box->objectName() == QLatin1String("PaintBoxP") ? PanicleResultTable(list, StartDate)
                                                                : LeafResultTable(list);
    }

    // The row of the red threshold as the geometry places it for the
    // selected record at the area's size.
    int ThresholdRow() const
    {
        const QFontMetrics metrics(box->font());
        const TGraphTextMetrics textMetrics{[&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                                            metrics.height()};
        const TBlastCount& record = *list[static_cast<std::size_t>(window->TabControlKeito->currentIndex())];
        const TGraphGeometry geometry = box->objectName() == QLatin1String("PaintBoxP")
            ? PanicleGraphGeometry(record, PanicleThreshold, StartDate, box->width(), box->height(), textMetrics)
            : LeafGraphGeometry(record, box->width(), box->height(), textMetrics);
        return geometry.HasThreshold ? geometry.Threshold.y1() : -1;
    }

    TResultList list = WorkedExample();
    std::unique_ptr<TGraphWindow> window;
    TPaintBox* box = nullptr;
    TGraphExportMenu* menu = nullptr;
};

// Stands in for the user at every save dialog while it lives: records the
// requests and gives the queued answers (cancel when none is left).
class SaveRecorder {
public:
    SaveRecorder()
    {
        m_previous = FileDialogs::SetSaveHandler([this](const FileDialogs::SaveRequest& request) {
            requests.append(request);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    ~SaveRecorder() { FileDialogs::SetSaveHandler(m_previous); }
    SaveRecorder(const SaveRecorder&) = delete;
    SaveRecorder& operator=(const SaveRecorder&) = delete;

    QList<FileDialogs::SaveRequest> requests;
    QStringList answers;

private:
    FileDialogs::SaveHandler m_previous;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The home whose documents folder the dialogs suggest, and the program
// folder whose settings file remembers the folder of the last save.
class PrivateHome {
public:
    bool Use() const
    {
        if (!m_dir.isValid())
            return false;
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
        AppPaths::SetProgramFolder(m_dir.filePath(QStringLiteral("program")));
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) == Documents()
            && QDir().mkpath(m_dir.filePath(QStringLiteral("program"))) && QDir().mkpath(Documents());
    }

    // No folder is remembered any more (the settings file is gone).
    bool ForgetFolder() const
    {
        const QFileInfo settings(AppPaths::SettingsFile());
        return settings.isDir() ? QDir(settings.filePath()).removeRecursively()
                                : !settings.exists() || QFile::remove(settings.filePath());
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString Documents() const { return m_dir.filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir m_dir;
};
