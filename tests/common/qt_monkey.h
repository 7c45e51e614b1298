// Random use of a Qt window: clicks on its buttons, text typed into its
// fields, choices in its lists and boxes, its menus' actions, one at a time
// with the events between handled. A box or form that opens modally on its
// own is answered the same way for a few acts, then closed, so that the run
// never waits for a person. File dialogs are always cancelled: the random
// user writes nowhere but where the program itself chooses.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qt_monkey {

// What a random user types: short texts, numbers in and out of range, odd characters.
inline QString RandomText(std::mt19937& rng)
{
    static const char* const kTexts[] = {"", "0", "1", "-1", "7", "42", "255", "256", "32767", "-32768", "65535",
                                         "99999999999", "3.5", "abc", "T-72", "  ", "%s%n", "\\\\..//", "ÄÖÜ", "x"};
    if (rng() % 4 != 0) return QString::fromUtf8(kTexts[rng() % std::size(kTexts)]);
    QString s;
    const int n = static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) s += QChar(static_cast<char16_t>(32 + rng() % 95));
    return s;
}

// The application object of a test binary, made on first use and never torn
// down (destroying it among the exit handlers crashes Qt's input devices).
inline void EnsureApplication(const char* name)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// How much random use a run makes: a few seeds of a few hundred acts, or
// KRV_MONKEY_SEEDS seeds of KRV_MONKEY_STEPS acts (while a fault is looked for).
struct Runs {
    int seeds, acts;
};
inline Runs RunsFromEnvironment(int seeds, int acts)
{
    const char* s = std::getenv("KRV_MONKEY_SEEDS");
    const char* a = std::getenv("KRV_MONKEY_STEPS");
    return {s != nullptr ? std::atoi(s) : seeds, a != nullptr ? std::atoi(a) : acts};
}

// The answer of a save dialog at random: a file of the folder, or cancelled.
inline std::optional<QString> RandomSave(std::mt19937& rng, const std::filesystem::path& folder, const char* suffix)
{
    if (rng() % 2) return std::nullopt;
    return QString::fromStdString((folder / ("saved" + std::to_string(rng() % 3) + suffix)).string());
}

// The visible, enabled widgets under root that a user can act on.
inline std::vector<QWidget*> ActableWidgets(QWidget* root)
{
    std::vector<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) ||
            qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            out.push_back(w);
    }
    return out;
}

// The enabled actions of the window's menus (and of its own action list).
inline std::vector<QAction*> MenuActions(QWidget* root)
{
    std::vector<QAction*> out;
    for (QMenu* m : root->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->isEnabled() && !a->isSeparator() && a->menu() == nullptr) out.push_back(a);
    return out;
}

// A control that closes the window it is on: left alone mostly, so that a
// run does not end in its first acts.
inline bool Closes(QString text)
{
    text.remove('&');
    return text.contains("Exit", Qt::CaseInsensitive) || text.contains("Close", Qt::CaseInsensitive) ||
           text.contains("Quit", Qt::CaseInsensitive);
}

// One random act on a widget.
inline void ActOn(QWidget* w, std::mt19937& rng)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (Closes(b->text()) && rng() % 50 != 0) return;
        b->click();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->isReadOnly()) return;
        e->setText(RandomText(rng));
        if (rng() % 2) emit e->editingFinished();
        if (rng() % 3 == 0) emit e->returnPressed();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        if (rng() % 2) s->stepBy(static_cast<int>(rng() % 21) - 10);
        else if (auto* line = s->findChild<QLineEdit*>()) {
            line->setText(RandomText(rng));
            s->interpretText();
            emit s->editingFinished();
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->count() > 0) c->setCurrentIndex(static_cast<int>(rng() % (c->count() + 1)) - 1);
        if (c->isEditable() && rng() % 3 == 0) c->setEditText(RandomText(rng));
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        QAbstractItemModel* m = v->model();
        if (m == nullptr) return;
        const int rows = m->rowCount(v->rootIndex()), columns = m->columnCount(v->rootIndex());
        if (rows <= 0 || columns <= 0) return;
        const QModelIndex i = m->index(static_cast<int>(rng() % rows), static_cast<int>(rng() % columns), v->rootIndex());
        v->setCurrentIndex(i);
        if (rng() % 3 == 0) emit v->doubleClicked(i);
        if (rng() % 3 == 0) emit v->clicked(i);
        if (rng() % 5 == 0 && (m->flags(i) & Qt::ItemIsEditable)) m->setData(i, RandomText(rng));
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
        if (t->count() > 0) t->setCurrentIndex(static_cast<int>(rng() % t->count()));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (!p->isReadOnly()) p->setPlainText(RandomText(rng));
    } else if (auto* x = qobject_cast<QTextEdit*>(w)) {
        if (!x->isReadOnly()) x->setPlainText(RandomText(rng));
    }
}

// One random act somewhere in root: a widget, or now and then a menu action.
inline void RandomAct(QWidget* root, std::mt19937& rng)
{
    if (rng() % 6 == 0) {
        const std::vector<QAction*> actions = MenuActions(root);
        if (!actions.empty()) {
            QAction* a = actions[rng() % actions.size()];
            if (!Closes(a->text()) || rng() % 50 == 0) a->trigger();
            return;
        }
    }
    const std::vector<QWidget*> widgets = ActableWidgets(root);
    if (!widgets.empty()) ActOn(widgets[rng() % widgets.size()], rng);
}

// A form the program runs through its own modal hook, worked at random for
// a few acts and then closed with OK or Cancel at random. depth counts the
// forms open at once; one opened from within another beyond the second is
// cancelled at once.
inline bool WorkModal(QDialog& dialog, std::mt19937& rng, int& depth)
{
    if (depth > 1) return false;
    ++depth;
    dialog.show();
    for (int i = 0, n = static_cast<int>(rng() % 8); i < n && dialog.isVisible(); ++i) {
        RandomAct(&dialog, rng);
        QApplication::processEvents();
    }
    dialog.hide();
    --depth;
    return rng() % 2 == 0;
}

// Answers modal windows that open on their own (message boxes, forms run
// with exec): a few random acts in each, then it is closed. Each poll first
// schedules the next one, so that a modal window opened by an act of the
// poll (a nested event loop) is answered by the next.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::mt19937& rng) : rng_(rng) { Schedule(); }

private:
    void Schedule()
    {
        QTimer::singleShot(1, &context_, [this] { Poll(); });
    }
    void Poll()
    {
        Schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            acts_.clear();
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->reject();
            return;
        }
        if (++acts_[modal] > 6) {
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            else modal->close();
            return;
        }
        RandomAct(modal, rng_);
    }
    std::mt19937& rng_;
    QObject context_;
    std::map<QWidget*, int> acts_;
};

}  // namespace qt_monkey
