// The component gallery as the program shows it (--gallery): every interactive control can be found by
// name through the accessibility tree, and every text follows a language switch at once.
#include "AppMain.h"
#include "AppPlatformConfig.h"
#include "EnvConstants.h"
#include "LocaleService.h"
#include "ServiceLocator.h"

#include "AsyncTest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QSet<QAccessible::Role> interactiveRoles{
    QAccessible::Button,   QAccessible::CheckBox,     QAccessible::RadioButton,
    QAccessible::Link,     QAccessible::EditableText, QAccessible::ButtonDropDown,
    QAccessible::ComboBox, QAccessible::Slider,       QAccessible::PageTab};

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
};

void collect(QAccessibleInterface* node, QList<Node>& out, int depth = 0) {
    if (!node || depth > 64)
        return;
    if (!node->state().invisible)
        out << Node{node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description)};
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}

void collectItems(QQuickItem* item, QList<QQuickItem*>& out) {
    out << item;
    for (auto* child : item->childItems())
        collectItems(child, out);
}

// Source text → Russian translations, from the project's translation file.
QMultiHash<QString, QString> russianTexts() {
    QMultiHash<QString, QString> texts;
    QFile file(QStringLiteral(VEXIL_SOURCE_DIR "/translations/app_ru.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            texts.insert(source, xml.readElementText());
    }
    return texts;
}

// The program starts once per process (its services are process-wide), so the tests share one start.
class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!EnvConstants::isDevelop())
            return;
        // The start reads the catalogue; a closed loopback port keeps it from ever reaching the real backend.
        qputenv("VEXIL_API_BASE_URL", "https://127.0.0.1:9/api");
        AppPlatformConfig::resetForTesting();
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<LaunchArguments>(std::make_shared<LaunchArguments>(
            LaunchArguments{{QStringLiteral("VexilVPN"), QStringLiteral("--gallery")}}));
        window = new QQuickView;
        window->resize(890, 666);
        runAsync([]() -> QCoro::Task<> { co_await runMyApp(window); });
        window->show();
        locale = ServiceLocator::instance().get<LocaleService>();
    }
    static void TearDownTestSuite() {
        delete window;
        locale.reset();
        qunsetenv("VEXIL_API_BASE_URL");
    }
    void SetUp() override {
        if (!EnvConstants::isDevelop())
            GTEST_SKIP() << "the component gallery exists in develop builds only";
        ASSERT_EQ(window->status(), QQuickView::Ready);
        switchTo(Languages::LanguageFlags::english);
        ASSERT_TRUE(waitUntil([&] { return gallery() != nullptr; }, std::chrono::seconds(5)));
    }

    static QQuickItem* gallery() { return window->rootObject()->findChild<QQuickItem*>(QStringLiteral("gallery")); }

    static void switchTo(Languages::LanguageFlags language) {
        runAsync([&]() -> QCoro::Task<> { co_await locale->changeLocalization(language); });
        QCoreApplication::processEvents();
    }

    static QList<QQuickItem*> allItems() {
        QList<QQuickItem*> items;
        collectItems(window->contentItem(), items); // with the overlay that holds open dialogs
        return items;
    }

    static inline QQuickView* window = nullptr;
    static inline std::shared_ptr<LocaleService> locale;
};

TEST_F(GalleryTest, EveryInteractiveControlCanBeFoundByName) {
    QList<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(window), nodes);
    QStringList names;
    int interactive = 0;
    for (const auto& node : nodes) {
        if (interactiveRoles.contains(node.role)) {
            ++interactive;
            EXPECT_FALSE(node.name.trimmed().isEmpty()) << "an interactive control of role " << node.role
                                                        << " has no name (" << node.description.toStdString() << ")";
            names << node.name;
        }
        if (node.role == QAccessible::EditableText) {
            EXPECT_FALSE(node.description.isEmpty()) << "the input \"" << node.name.toStdString() << "\" has no hint";
        }
        if (node.role == QAccessible::Dialog) {
            EXPECT_FALSE(node.name.isEmpty()) << "a dialog without a title";
        }
    }
    EXPECT_GT(interactive, 20);
    for (const char* expected : {"Back", "Show password", "24/7 online chat", "Kill switch", "Русский", "English",
                                 "Referral code", "Countries", "Yes", "No", "Update", "Enter your email..."})
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;

    // Nothing clickable hides from the tree: a hand cursor promises an action, and the action needs a name.
    for (auto* item : allItems()) {
        if (!item->isVisible() || item->cursor().shape() != Qt::PointingHandCursor)
            continue;
        const auto nameOf = [](QQuickItem* candidate) {
            auto* node = QAccessible::queryAccessibleInterface(candidate);
            return node ? node->text(QAccessible::Name) : QString();
        };
        auto* named = item;
        while (named && nameOf(named).isEmpty())
            named = named == item ? item->parentItem() : nullptr;
        EXPECT_NE(named, nullptr) << "a clickable " << item->metaObject()->className() << " without a name";
    }
}

TEST_F(GalleryTest, EveryTextSwitchesLanguageAtOnce) {
    const auto russian = russianTexts();
    ASSERT_FALSE(russian.isEmpty());

    // A dialog open during the switch follows it too.
    auto* opener = gallery()->findChild<QQuickItem*>(QStringLiteral("showNoInternetDialog"));
    ASSERT_NE(opener, nullptr);
    QMetaObject::invokeMethod(opener, "clicked");
    QCoreApplication::processEvents();

    QList<std::pair<QPointer<QQuickItem>, QString>> english;
    QStringList seen;
    for (auto* item : allItems()) {
        // A dialog's title and message are its caller's data, fixed when it opens; its own texts must follow.
        if (item->objectName() == QLatin1String("title") || item->objectName() == QLatin1String("message"))
            continue;
        const QVariant text = item->property("text");
        if (text.typeId() == QMetaType::QString && russian.contains(text.toString())) {
            english.append({item, text.toString()});
            seen << text.toString();
        }
    }
    EXPECT_TRUE(seen.contains("Disconnect VPN")) << "the dialog is open";
    EXPECT_TRUE(seen.contains("Have questions?"));
    QPointer<QQuickItem> page = gallery();

    switchTo(Languages::LanguageFlags::russia);
    EXPECT_EQ(gallery(), page.data()) << "the page is not rebuilt";
    for (const auto& [item, text] : english) {
        ASSERT_FALSE(item.isNull()) << "\"" << text.toStdString() << "\" was rebuilt instead of retranslated";
        const QString now = item->property("text").toString();
        EXPECT_TRUE(russian.values(text).contains(now))
            << "\"" << text.toStdString() << "\" reads \"" << now.toStdString() << "\" after the switch";
    }
    switchTo(Languages::LanguageFlags::english);
    for (const auto& [item, text] : english)
        EXPECT_EQ(item->property("text").toString(), text) << "and back";
}

// What a screen reader and a journey read of the tunnel's three conditions, in both languages at once.
TEST_F(GalleryTest, TheTunnelsConditionsAreReadFromTheTreeInBothLanguages) {
    auto* section = gallery()->findChild<QQuickItem*>(QStringLiteral("statusSection"));
    ASSERT_NE(section, nullptr);
    // Walked as a screen reader walks it: from the window, the nodes below the section by role and name.
    const auto shown = [&] {
        QStringList statuses;
        QStringList progress;
        const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
            if (!node || depth > 64 || node->state().invisible)
                return;
            auto* item = qobject_cast<QQuickItem*>(node->object());
            const bool below = item && section->isAncestorOf(item);
            if (below && node->role() == QAccessible::StaticText && item->objectName() == QLatin1String("statusLine"))
                statuses << node->text(QAccessible::Name);
            if (below && node->role() == QAccessible::Animation)
                progress << node->text(QAccessible::Name);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(window), 0);
        return std::pair{statuses.mid(0, 3), progress};
    };
    EXPECT_EQ(shown(), std::pair(QStringList{"Status: Connected, no traffic", "Status: Reconnecting…",
                                             "Status: Blocked until reconnected"},
                                 QStringList{"Reconnecting…", "Blocked until reconnected"}));
    switchTo(Languages::LanguageFlags::russia);
    EXPECT_EQ(shown(), std::pair(QStringList{"Статус: Подключено, нет трафика", "Статус: Переподключение…",
                                             "Статус: Заблокировано до переподключения"},
                                 QStringList{"Переподключение…", "Заблокировано до переподключения"}));
}

// What a control and the items holding it say while one action runs: each of its own signals counted (a press
// answered twice says one twice); property changes count only as a sign that something happened.
class Emissions {
public:
    explicit Emissions(QObject* target) {
        for (QObject* object = target; object; object = object->parent()) {
            const QMetaObject* meta = object->metaObject();
            for (int i = QQuickItem::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() != QMetaMethod::Signal)
                    continue;
                // The signals a control says it was used with: its own (declared in QML) and those of Qt's
                // pressables; a layout's signals tell only that something moved.
                const QByteArray owner = method.enclosingMetaObject()->className();
                const bool own =
                    owner.contains("_QML") || owner == "QQuickAbstractButton" || owner == "QQuickMouseArea";
                spies.push_back({!own || method.name().endsWith("Changed"), QString::fromLatin1(method.name()),
                                 std::make_unique<QSignalSpy>(object, method)});
            }
        }
    }
    bool anything(bool ownOnly = false) const {
        for (const auto& spy : spies)
            if (spy.spy->count() > 0 && !(ownOnly && spy.notify))
                return true;
        return false;
    }
    std::string repeated() const {
        QStringList names;
        for (const auto& spy : spies)
            if (!spy.notify && spy.spy->count() > 1)
                names << spy.name + " x" + QString::number(spy.spy->count());
        return names.join(", ").toStdString();
    }

private:
    struct Spy {
        bool notify;
        QString name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Spy> spies;
};

// Every action the tree offers on a control of the gallery does something, and does it once.
TEST_F(GalleryTest, EveryExposedActionActsOnce) {
    QList<QPointer<QObject>> controls;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 64 || node->state().invisible)
            return;
        if (interactiveRoles.contains(node->role()) && node->role() != QAccessible::EditableText &&
            node->actionInterface())
            controls << node->object();
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    ASSERT_GT(controls.size(), 20);

    int acted = 0;
    for (const auto& control : controls) {
        if (control.isNull())
            continue;
        auto* node = QAccessible::queryAccessibleInterface(control);
        if (!node || node->state().invisible || !node->actionInterface())
            continue;
        const QString name = node->text(QAccessible::Name);
        for (const QString& action : node->actionInterface()->actionNames()) {
            if (action == QAccessibleActionInterface::setFocusAction())
                continue;
            const QString description = node->text(QAccessible::Description);
            Emissions emissions(control);
            node->actionInterface()->doAction(action);
            QCoreApplication::processEvents();
            switchTo(Languages::LanguageFlags::english); // after a language row, the next control reads English
            // A control that says it is unavailable or busy must not answer at all.
            if (description == QLatin1String("Unavailable") || description == QLatin1String("Loading")) {
                EXPECT_FALSE(emissions.anything(true))
                    << "\"" << action.toStdString() << "\" on the unavailable \"" << name.toStdString() << "\" acts";
                continue;
            }
            EXPECT_TRUE(emissions.anything()) << "\"" << action.toStdString() << "\" on \"" << name.toStdString()
                                              << "\" (" << control->metaObject()->className() << ") does nothing";
            EXPECT_EQ(emissions.repeated(), "")
                << "\"" << action.toStdString() << "\" on \"" << name.toStdString() << "\" acts more than once";
            ++acted;
        }
    }
    EXPECT_GT(acted, 20);
}

} // namespace
