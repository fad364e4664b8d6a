/*
 * Opens each program window on the example files in a program folder of its own and checks what
 * Qt's accessibility layer reports for it. OpenWindow writes the example table and settings,
 * builds the window named by its object name, runs that window's loading step, then shows and
 * activates it. Face and Walk reach the accessible interfaces that the test slots compare with
 * their data rows: names and label relations, the shape and headers of grids, and the items of
 * menus. The window is destroyed before the folder and the message recorder, since it is the last
 * member declared.
 */
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelInheritUpdate.h"
#include "leaf/VelMain.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"
#include "platform/IniFile.h"
#include "shell/VelAbout.h"
#include "shell/VelStart.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

// The windows as a screen reader reads them: every field by its caption,
// the grids as tables of what they show, and the menus without hidden items.
namespace {

// A file that cannot be opened gives an empty byte array, and that empty content is what
// OpenWindow then writes into the folder.
QByteArray Example(const char* name)
{
    QFile file(QStringLiteral(SABRIMO_EXAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window of the program on the example table (lines 系統1 and 系統2 at
// 50 % each, race レース1 infecting 系統1), shown and active; the AMeDAS
// window has read the Morioka weather file of the tests.
struct OpenWindow {
    // The example files are written before the window is built, so that LoadSettings, Prepare and
    // LoadTable find them in the folder.
    explicit OpenWindow(const QString& name)
    {
        folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
        folder.Write(QStringLiteral("sabrimo.ini"), Example("sabrimo.ini"));
        if (name == QLatin1String("FormVelMain")) {
            auto* main = new TFormVelMain;
            main->LoadSettings();
            window.reset(main);
        } else if (name == QLatin1String("FormDorMain")) {
            window = std::make_unique<TFormDorMain>();
        } else if (name == QLatin1String("FormDorAMeDASGet")) {
            // Points the settings' AMeDAS entry at the weather fixture before Prepare runs,
            // overwriting the value copied from the example sabrimo.ini.
            TIniFile settings(folder.Path(QStringLiteral("sabrimo.ini")));
            settings.Write({{QStringLiteral("Files"), QStringLiteral("AMeDAS"),
                             QStringLiteral(SABRIMO_FIXTURES "/amedas/morioka-2008-08.csv")}});
            auto* amedas = new TFormDorAMeDASGet;
            amedas->Prepare();
            window.reset(amedas);
        } else if (name == QLatin1String("FormVelInheritUpdate")) {
            auto* editor = new TFormVelInheritUpdate;
            editor->LoadTable();
            window.reset(editor);
        } else if (name == QLatin1String("FormVelStart")) {
            window = std::make_unique<TFormVelStart>();
        } else if (name == QLatin1String("FormVelAbout")) {
            window = std::make_unique<TFormVelAbout>();
        }
        // An unknown name leaves window empty and ready false, so the tests stop at
        // QVERIFY(open.ready).
        if (!window)
            return;
        window->show();
        QApplication::setActiveWindow(window.get());
        // ready is false if the window did not become active within QTest's timeout; the
        // accessible state of focus and visibility is read only after this.
        ready = QTest::qWaitForWindowActive(window.get());
    }

    // If no child has that object name, findChild gives null and so does queryAccessibleInterface,
    // so the caller's QVERIFY(face) fails instead of dereferencing null.
    QAccessibleInterface* Face(const QString& control) const
    {
        return QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control));
    }

    // Members are destroyed in reverse order: the window goes first, while the folder still exists
    // and messages are still recorded.
    MessageRecorder messages;
    ProgramFolder folder;
    std::unique_ptr<QWidget> window;
    bool ready = false;
};

// Every interface below `face`, depth first.
void Walk(QAccessibleInterface* face, QList<QAccessibleInterface*>& found)
{
    // Children that come back null are skipped rather than added, so every entry in found can be
    // queried.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child)
            continue;
        // The child is recorded before its own children, which keeps the list in depth-first
        // order.
        found.append(child);
        // The cells of a grid are read by the grid tests.
        if (child->role() != QAccessible::Cell && child->role() != QAccessible::ColumnHeader
            && child->role() != QAccessible::RowHeader)
            Walk(child, found);
    }
}

// Gives one name per interface in list order; a separator or an empty header reads as an empty
// string.
QStringList Names(const QList<QAccessibleInterface*>& faces)
{
    QStringList names;
    for (QAccessibleInterface* face : faces)
        names.append(face->text(QAccessible::Name));
    return names;
}

// The six windows that everyFieldHasAName checks, one data row each.
const QStringList kWindows{QStringLiteral("FormVelStart"), QStringLiteral("FormVelMain"),
                           QStringLiteral("FormVelInheritUpdate"), QStringLiteral("FormDorMain"),
                           QStringLiteral("FormDorAMeDASGet"), QStringLiteral("FormVelAbout")};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldsAreNamedByTheirCaptions_data();
    void fieldsAreNamedByTheirCaptions();
    void everyFieldHasAName_data();
    void everyFieldHasAName();
    void gridsReadAsTables_data();
    void gridsReadAsTables();
    void menusShowNoHiddenItem_data();
    void menusShowNoHiddenItem();
    void hiddenSaveItemKeepsItsPlace();
};

void TestAccessibility::fieldsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    // The caption is a label beside the field, related to it as its label.
    QTest::addColumn<bool>("labelled");
    QTest::addColumn<QString>("description");

    // The row is tagged "window field", and description defaults to an empty QString, so rows that
    // give none expect an empty Description.
    const auto add = [](const char* window, const char* field, const QString& name, bool labelled,
                        const QString& description = QString()) {
        QTest::addRow("%s %s", window, field)
            << QString::fromLatin1(window) << QString::fromLatin1(field) << name << labelled << description;
    };
    add("FormVelMain", "EditTitle", QStringLiteral("計算タイトル："), true);
    add("FormVelMain", "EditP", QStringLiteral("１世代あたりの病斑数の増加倍数"), true);
    add("FormVelMain", "EditA", QStringLiteral("自己感染比率 (混植のときのみ)"), true);
    add("FormVelMain", "EditG", QStringLiteral("世代数"), true);
    add("FormVelMain", "EditBorder", QStringLiteral("閾値"), true);
    // The always-shown editors of the ratio and race count grids are named
    // by the cell they stand on.
    add("FormVelMain", "StringGridParEditor", QStringLiteral("系統1 混植比率(%)"), false,
        QStringLiteral("比率を入力すると遺伝子が選択されます"));
    add("FormVelMain", "StringGridKinEditor", QStringLiteral("初期伝染源病斑数(個) レース1"), false,
        QStringLiteral("初期伝染源病斑数(個): 0～1 （1/3 などの分数も可)"));
    add("FormDorMain", "EditTitle", QStringLiteral("計算タイトル："), true);
    add("FormDorMain", "EditK", QStringLiteral("被害籾率上限値(K)"), true);
    add("FormDorMain", "Edita", QStringLiteral("係数(a)"), true);
    add("FormDorMain", "Editb", QStringLiteral("定数(b)"), true);
    add("FormDorMain", "EditMax", QStringLiteral("最大日数"), true);
    add("FormDorMain", "EditInt", QStringLiteral("日付間隔"), true);
    add("FormDorMain", "EditEIL", QStringLiteral("閾値"), true);
    add("FormDorMain", "EditZ", QStringLiteral("病斑数"), true);
    add("FormDorMain", "Edith", QStringLiteral("圃場抵抗性(0～1)"), true);
    add("FormDorMain", "Editj", QStringLiteral("施肥水準(0～1)"), true);
    add("FormDorMain", "Editm", QStringLiteral("薬剤散布の効果(0～1)"), true);
    // Captioned by the switch of its row.
    add("FormDorMain", "Editn", QStringLiteral("出穂後の低温係数"), false);
    // The captions of the dates are inside their row's panel.
    add("FormDorAMeDASGet", "MaskEditSyussiYMD", QStringLiteral("出穂日"), false);
    add("FormDorAMeDASGet", "MaskEditFromYMD", QStringLiteral("冷却度計算期間"), false);
    add("FormDorAMeDASGet", "EditNissu", QStringLiteral("日間"), true);
    // EditKeisu has no label relation, and its description is the caption that labels EditTeion on
    // the next row.
    add("FormDorAMeDASGet", "EditKeisu", QStringLiteral("係数"), false, QStringLiteral("低温係数 c = 1 + x"));
    add("FormDorAMeDASGet", "EditTeion", QStringLiteral("低温係数 c = 1 + x"), true);
}

void TestAccessibility::fieldsAreNamedByTheirCaptions()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(bool, labelled);
    QFETCH(QString, description);
    OpenWindow open(window);
    QVERIFY(open.ready);
    QAccessibleInterface* face = open.Face(field);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Description), description);

    // Captions may wrap or pad their text, so simplified() collapses the whitespace before
    // comparing. A labelled field must have exactly one label, equal to its name; any other field
    // must have none.
    QStringList labels;
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        labels.append(label->text(QAccessible::Name).simplified());
    QCOMPARE(labels, labelled ? QStringList{name} : QStringList());
    QCOMPARE(open.messages.Texts(), QStringList());
}

void TestAccessibility::everyFieldHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : kWindows)
        QTest::newRow(qPrintable(window)) << window;
}

// Whatever a user can type into or switch has a name to be read by.
void TestAccessibility::everyFieldHasAName()
{
    QFETCH(QString, window);
    OpenWindow open(window);
    QVERIFY(open.ready);
    QList<QAccessibleInterface*> faces;
    // The walk starts at the window's own interface, so the window itself is not in faces.
    Walk(QAccessible::queryAccessibleInterface(open.window.get()), faces);
    QStringList unnamed;
    int fields = 0;
    for (QAccessibleInterface* face : faces) {
        const QAccessible::Role role = face->role();
        const bool field = role == QAccessible::EditableText || role == QAccessible::SpinBox
            || role == QAccessible::CheckBox || role == QAccessible::ComboBox;
        // Hidden controls, and controls that cannot take the focus, are not counted, because a
        // user cannot reach them.
        if (!field || face->state().invisible || !face->state().focusable)
            continue;
        ++fields;
        // An unnamed field is reported by its object name, or by "?" when the interface has no
        // object behind it.
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(face->object() ? face->object()->objectName() : QStringLiteral("?"));
    }
    QCOMPARE(unnamed, QStringList());
    // The walk reached the fields: the windows with fields have them.
    if (window != QLatin1String("FormVelStart") && window != QLatin1String("FormVelAbout")
        && window != QLatin1String("FormVelInheritUpdate"))
        QVERIFY(fields > 0);
}

void TestAccessibility::gridsReadAsTables_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QStringList>("columnHeaders");

    // 31 lines by 40 races below and beside the names and their separators.
    QTest::newRow("main window table, a susceptible line")
        << "FormVelMain" << "StringGridInherit" << "同質遺伝子系統といもち病菌レースの設定" << 31 << 40 << 0 << 0 << "Ｓ" << QStringList{"系統1"}
        << QStringList{"レース1"};
    QTest::newRow("main window table, a resistant line")
        << "FormVelMain" << "StringGridInherit" << "同質遺伝子系統といもち病菌レースの設定" << 31 << 40 << 1 << 0 << "－" << QStringList{"系統2"}
        << QStringList{"レース1"};
    QTest::newRow("main window ratios") << "FormVelMain" << "StringGridPar" << "混植比率(%)" << 31 << 1 << 1 << 0 << "50"
                                        << QStringList{"系統2"} << QStringList{"混植比率(%)"};
    QTest::newRow("main window race counts")
        << "FormVelMain" << "StringGridKin" << "初期伝染源病斑数(個)" << 1 << 40 << 0 << 0 << "1"
        << QStringList{"初期伝染源病斑数(個)"} << QStringList{"レース1"};
    QTest::newRow("table editor") << "FormVelInheritUpdate" << "StringGridInherit" << "同質遺伝子系統といもち病菌レースの設定"
                                  << 31 << 40 << 1 << 0 << "－" << QStringList{"系統2"} << QStringList{"レース1"};
    // rows is -1 here because the row count follows the weather file, and the check below skips
    // it. The weather grid has no name and no row headers.
    QTest::newRow("AMeDAS weather table") << "FormDorAMeDASGet" << "StringGridAMeDAS" << "" << -1 << 5 << 0 << 3 << "17.4"
                                          << QStringList() << QStringList{"気温"};
}

void TestAccessibility::gridsReadAsTables()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QStringList, columnHeaders);
    OpenWindow open(window);
    QVERIFY(open.ready);
    QAccessibleInterface* face = open.Face(grid);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Table);
    QCOMPARE(face->text(QAccessible::Name), name);
    QAccessibleTableInterface* table = face->tableInterface();
    QVERIFY(table);
    // A negative rows value turns off the row-count check only. The column count is always
    // compared.
    if (rows >= 0)
        QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), columns);
    // cellAt counts rows and columns inside the header cells. For example, (1, 0) in the ratio
    // grid is the second line, 系統2, whose cell shows 50.
    QAccessibleInterface* cell = table->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), shown);
    // Header cells come back in order, so a cell under one race header and beside one line header
    // gives one name in each list.
    QCOMPARE(Names(cell->tableCellInterface()->rowHeaderCells()), rowHeaders);
    QCOMPARE(Names(cell->tableCellInterface()->columnHeaderCells()), columnHeaders);
}

void TestAccessibility::menusShowNoHiddenItem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("main window, file")
        << "FormVelMain" << "MenuFile"
        << QStringList{"同質遺伝子系統といもち病菌レースの設定", "シナリオを開く...", "シナリオとして保存...", "シナリオを比較...", "",
                       "終了(X)"};
    QTest::newRow("main window, help") << "FormVelMain" << "Help1" << QStringList{"このプログラムについて", ""};
    // The editor's save item is a real one.
    QTest::newRow("table editor, file") << "FormVelInheritUpdate" << "MenuFile" << QStringList{"保存して終了(S)", "", "終了(X)"};
    QTest::newRow("panicle window, file") << "FormDorMain" << "MenuFile" << QStringList{"終了(X)"};
}

void TestAccessibility::menusShowNoHiddenItem()
{
    QFETCH(QString, window);
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    OpenWindow open(window);
    QVERIFY(open.ready);
    // The menu is found by its object name, as MenuFile or Help1 in the data rows.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(open.window->findChild<QMenu*>(menu));
    QVERIFY(face);
    QList<QAccessibleInterface*> children;
    // The children include separators, which read as the empty strings in the expected item lists.
    for (int i = 0; i < face->childCount(); ++i)
        children.append(face->child(i));
    QCOMPARE(Names(children), items);
    // Each is the item of a visible action (the closed menu itself is not
    // shown, so its items all read as invisible now).
    for (QAccessibleInterface* child : children) {
        // Every child, separators included, must be backed by a QAction, and that action must be
        // visible.
        const auto* action = qobject_cast<const QAction*>(child->object());
        QVERIFY(action);
        QVERIFY2(action->isVisible(), qPrintable(child->text(QAccessible::Name)));
    }
}

// The main window's save command of the base window is kept, hidden and
// disabled, out of every menu.
void TestAccessibility::hiddenSaveItemKeepsItsPlace()
{
    OpenWindow open(QStringLiteral("FormVelMain"));
    QVERIFY(open.ready);
    // The window was built from the name "FormVelMain", so it is a TFormVelMain.
    auto* main = static_cast<TFormVelMain*>(open.window.get());
    QVERIFY(main->MenuSave);
    QCOMPARE(main->MenuSave->text(), QStringLiteral("保存して終了(&S)"));
    QVERIFY(!main->MenuSave->isVisible());
    QVERIFY(!main->MenuSave->isEnabled());
    // Parented to the window itself, the action lives as long as the window, though no menu holds
    // it.
    QCOMPARE(main->MenuSave->parent(), main);
    for (const QMenu* menu : main->findChildren<QMenu*>())
        QVERIFY(!menu->actions().contains(main->MenuSave));
    // Qt ignores trigger() on a disabled action, so the window stays open and visible.
    main->MenuSave->trigger();
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
