// The referral screen's texts, the clipboard, and a copyable field's feedback.
#include "AppPlatformConfig.h"
#include "Clipboard.h"
#include "FakeClipboardService.h"
#include "LanguageFlags.h"
#include "ReferralTexts.h"
#include "SystemClipboardService.h"
#include "Translations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The query here and the port and path below show what each text uses: the hint names only the
// hosts, site.example and panel.example, while the invitation carries the full site address.
const QUrl site(QStringLiteral("https://site.example/download?from=app"));
const QUrl panel(QStringLiteral("https://panel.example:8443/cabinet"));

TEST(ReferralTest, TextsCarryTheCodeInBothLanguagesAndTheInvitationIsAlwaysRussian) {
    QQmlEngine engine;
    Translations translations(&engine);
    const struct {
        const char* code;
        const char* english;
        const char* russian;
    } cases[] = {
        {"Ab12Cd34",
         "You can add your parameter ref=Ab12Cd34 or line=Ab12Cd34 to any public page of site.example or "
         "panel.example.",
         "Вы можете добавить ваш параметр  ref=Ab12Cd34 или line=Ab12Cd34 к любой публичной странице site.example "
         "или panel.example."},
        // A code that looks like a placeholder stays as it is.
        {"%2%1",
         "You can add your parameter ref=%2%1 or line=%2%1 to any public page of site.example or "
         "panel.example.",
         "Вы можете добавить ваш параметр  ref=%2%1 или line=%2%1 к любой публичной странице site.example или "
         "panel.example."},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        SCOPED_TRACE(c.code);
        // Built once per code and compared after both language switches, so an invitation that
        // followed the language would fail. The single arg call does not scan the inserted text
        // again, which keeps a code such as %2%1 intact.
        const QString invitation =
            QStringLiteral("Привет!\n\nУ VexilVPN есть версии для разных платформ, поэтому можно выбрать удобный "
                           "вариант для себя: https://site.example/download?from=app!\n\nПри регистрации, "
                           "пожалуйста, укажи мой код в поле «Реферальный код»:\n`%1`.")
                .arg(code);
        translations.apply(LanguageFlags::english);
        EXPECT_EQ(ReferralTexts::hint(code, site, panel), QString::fromUtf8(c.english));
        EXPECT_EQ(ReferralTexts::invitation(code, site), invitation);
        translations.apply(LanguageFlags::russia);
        EXPECT_EQ(ReferralTexts::hint(code, site, panel), QString::fromUtf8(c.russian));
        EXPECT_EQ(ReferralTexts::invitation(code, site), invitation);
    }
    // Leaves English in place for later tests; the field tests compare an English message.
    translations.apply(LanguageFlags::english);
}

TEST(ReferralTest, TheClipboardReportsWhetherItTookTheText) {
    FakeClipboardService fake;
    Clipboard& clipboard = Clipboard::instance();
    clipboard.setService(&fake);
    EXPECT_TRUE(clipboard.copy(QStringLiteral("Ab12Cd34")));
    EXPECT_FALSE(clipboard.copy(QString())) << "nothing to copy";
    fake.accepts = false;
    EXPECT_FALSE(clipboard.copy(QStringLiteral("held elsewhere")));
    // Only the first copy is recorded: the empty text and the refused one leave no entry.
    EXPECT_EQ(fake.texts, QStringList{QStringLiteral("Ab12Cd34")});
    // The fake is a local object, so the shared clipboard must let go of it before the test ends.
    clipboard.setService(nullptr);

    // The system clipboard (the platform's own, in-process offscreen) gives back what it took.
    const QString text = QStringLiteral("Привет!\n`Ab12Cd34`.");
    // The service is a temporary, gone after this statement; the text read back next comes from
    // the application's clipboard.
    EXPECT_TRUE(SystemClipboardService().setText(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

// Loads the real QML field with a fake clipboard behind the shared Clipboard. TearDown unhooks the
// fake before the fixture's members are destroyed.
class ReferralFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPlatformConfig::init(); // the themes the field is drawn with
        engine.addImportPath(QStringLiteral("qrc:/"));
        Clipboard::instance().setService(&fake);
    }
    void TearDown() override { Clipboard::instance().setService(nullptr); }

    // The component belongs to the engine, the returned item to the caller, whose pointer goes out
    // of scope before the fixture's engine does. If the QML fails to load, the result is null with
    // the error text recorded, so callers assert on it before use.
    std::unique_ptr<QQuickItem> field(bool canAdd) {
        auto* component = new QQmlComponent(
            &engine, QUrl(QStringLiteral("qrc:/Vexil/App/qml/referral/ReferralFieldWidget.qml")), &engine);
        const QVariantMap initial{{QStringLiteral("text"), QStringLiteral("?ref=Ab12Cd34")},
                                  {QStringLiteral("copyText"), QStringLiteral("the invitation")},
                                  {QStringLiteral("canAdd"), canAdd}};
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component->createWithInitialProperties(initial)));
        EXPECT_TRUE(item) << component->errorString().toStdString();
        return item;
    }
    // Looks the item up by objectName and gives null when there is none; shownText uses the result
    // unchecked, so renaming fieldText in the QML breaks it.
    static QQuickItem* child(QQuickItem* item, const char* name) {
        return item->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    static QString shownText(QQuickItem* item) { return child(item, "fieldText")->property("text").toString(); }
    // Emits the item's tapped signal by name without a mouse event, so it reaches a hidden icon
    // too.
    static void press(QQuickItem* item, const char* name) { QMetaObject::invokeMethod(child(item, name), "tapped"); }

    QQmlEngine engine;
    FakeClipboardService fake;
};

TEST_F(ReferralFieldTest, ACopyTheClipboardTookIsToldForTwoSecondsWithoutTheCopyIcon) {
    const auto item = field(true);
    ASSERT_TRUE(item);
    EXPECT_EQ(shownText(item.get()), "?ref=Ab12Cd34");
    press(item.get(), "copy");
    EXPECT_EQ(fake.texts, QStringList{QStringLiteral("the invitation")}) << "the copy text, not the shown one";
    EXPECT_EQ(shownText(item.get()), "the data is copied");
    EXPECT_FALSE(child(item.get(), "copy")->isVisible());
    EXPECT_TRUE(child(item.get(), "add")->isVisible()) << "the + stays";
    // The icon is hidden now, yet its signal still fires, so the field itself has to ignore the
    // repeat.
    press(item.get(), "copy");
    EXPECT_EQ(fake.texts.size(), 1) << "no second copy while the message shows";
    // Waits up to 3.5 s for a message meant to last two, leaving room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(item.get()) == "?ref=Ab12Cd34"; }, 3500));
    EXPECT_TRUE(child(item.get(), "copy")->isVisible());
}

TEST_F(ReferralFieldTest, ARefusedCopyChangesNothingAndAFieldWithoutAddHasNoPlus) {
    const auto item = field(false);
    ASSERT_TRUE(item);
    EXPECT_FALSE(child(item.get(), "add")->isVisible());
    // With the fake refusing, the field must keep its text and its copy icon rather than announce
    // a copy that did not happen.
    fake.accepts = false;
    press(item.get(), "copy");
    EXPECT_EQ(shownText(item.get()), "?ref=Ab12Cd34");
    EXPECT_TRUE(child(item.get(), "copy")->isVisible());
}

} // namespace
