// Support tickets below the service: the records, the queries, and the real HTTP stack against the sandbox
// backend, with two accounts that must never see each other's tickets.
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "PriorityFeedback.h"
#include "SupportDepartmentType.h"
#include "TicketQueries.h"
#include "UserRepositoryImpl.h"

#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <gtest/gtest.h>

namespace {

// The first three tests check record conversion, enum codes and query building without any
// network. The rest run against a sandbox process, where each account logs in and then lists,
// creates and answers tickets through its own repository. Signing in comes first there, because
// login and the interceptor on the ticket client share the account's preferences. Creating a
// ticket reports only success, so tests find the new one by listing again and taking the head of
// the newest-first list.
TEST(TicketRecordsTest, RecordsReadLenientlyAndWriteBackInOrder) {
    // One input covers three kinds of leniency: a fractional id, a member the record does not
    // have, and a missing department that falls back to 0.
    const auto ticket = record::fromJson<TicketData>(
        RecordJson::parse(R"({"_id": 4.9, "name": "Slow", "state": 3, "priority": 7, "unknown": [1]})"));
    EXPECT_EQ(ticket.id, 4) << "truncated toward zero";
    EXPECT_EQ(ticket.department, 0);
    const TicketModel model = TicketDataMapper::toModel(ticket);
    EXPECT_TRUE(model.isClosed());
    EXPECT_EQ(model.priority, 7) << "an unknown priority is kept as sent";
    // The last key is the telling one: with alphabetically sorted keys "_id" would still come
    // first, but "state" would follow "department".
    const RecordJson written = record::toJson(ticket);
    EXPECT_EQ(written.begin().key(), "_id");
    EXPECT_EQ(std::prev(written.end()).key(), "department");
    EXPECT_EQ(record::fromJson<TicketData>(written), ticket);

    // A user id of 0 is what marks a message as coming from support; messages written by an
    // account carry a positive id.
    const auto message =
        record::fromJson<MessageData>(RecordJson::parse(R"({"_id": 2, "text": "Hi", "unread": true, "user_id": 0})"));
    EXPECT_TRUE(MessageDataMapper::toModel(message).isFromSupport());
    EXPECT_EQ(record::fromJson<MessageData>(record::toJson(message)), message);
    // The first 22 characters cover the type name, the id and the start of the next field, which
    // is enough to pin the format and the field order.
    EXPECT_EQ(record::toString(MessageDataMapper::toModel(message)).left(22), "MessageModel(id: 2, cr");
    // Leniency stops at the wrong type: a number for a text or a text for a flag throws instead of
    // falling back to a default.
    EXPECT_THROW(record::fromJson<TicketData>(RecordJson::parse(R"({"name": 5})")), RecordError);
    EXPECT_THROW(record::fromJson<MessageData>(RecordJson::parse(R"({"unread": "yes"})")), RecordError);
}

TEST(TicketRecordsTest, EnumsHaveTheirBackendCodesAndPrintedNames) {
    // The range reaches past both ends of the known codes 1 to 4, so -1, 0, 5 and 6 must all come
    // back as 0, the code of the empty value.
    for (qint64 code = -1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        const bool known = code >= 1 && code <= 4;
        // The leading :: is needed because the loop variable hides the function of the same name.
        EXPECT_EQ(::code(priorityFeedbackFromCode(code)), known ? code : 0);
        EXPECT_EQ(::code(supportDepartmentTypeFromCode(code)), known ? code : 0);
    }
    EXPECT_EQ(priorityFeedbackFromCode(4), PriorityFeedback::critical);
    EXPECT_EQ(supportDepartmentTypeFromCode(2), SupportDepartmentType::refund);
    EXPECT_EQ(toString(PriorityFeedback::empty), "PriorityFeedback.empty");
    EXPECT_EQ(toString(SupportDepartmentType::administration), "SupportDepartmentType.administration");
}

TEST(TicketRecordsTest, QueriesAreBuiltAsJsonAndTheSearchTextOnlyEverMatchesItself) {
    // Gives nullopt for an absent key, so a filter that was left out can be told from one that is
    // empty.
    const auto value = [](const QueryParameters& query, const char* key) -> std::optional<QString> {
        for (const auto& [name, text] : query)
            if (name == QLatin1String(key))
                return text;
        return std::nullopt;
    };
    const QueryParameters all = TicketQueries::tickets(QString());
    EXPECT_FALSE(value(all, "where").has_value()) << "no search, no filter";
    EXPECT_EQ(value(all, "sort"), "-last_message_date");
    EXPECT_EQ(value(all, "max_results"), "500");

    // Each text holds something that has a meaning in the pattern or in the JSON around it, or
    // lies outside ASCII. The fifth would add a user_id member if it were pasted in raw.
    const QString texts[] = {QStringLiteral("plain"),
                             QStringLiteral("say \"hi\")"),
                             QStringLiteral("C:\\dir\\"),
                             QStringLiteral("100%_"),
                             QStringLiteral("\"}, \"user_id\": 1, \"x\": \""),
                             QStringLiteral("Возврат")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const auto where = value(TicketQueries::tickets(text), "where");
        ASSERT_TRUE(where.has_value());
        // The text is wrapped twice, first as an escaped pattern and then as a JSON string.
        // Parsing undoes the outer layer and searchTextOf the inner one, so getting the same text
        // back proves both.
        const RecordJson parsed = RecordJson::parse(where->toStdString());
        ASSERT_EQ(parsed.size(), 1u) << "the text cannot add members";
        const QString pattern = QString::fromStdString(parsed.at("name").get<std::string>());
        EXPECT_EQ(TicketQueries::searchTextOf(pattern), text);
    }
    // Quote, backslash, percent and underscore each gain a backslash. The two outer percent signs
    // stay bare, and they make the search match anywhere in the name.
    EXPECT_EQ(TicketQueries::namePattern(QStringLiteral("a\"b\\c%d_e")), "ilike(\"%a\\\"b\\\\c\\%d\\_e%\")");
    // A bare quote inside the pattern would end it early, so the text is rejected rather than
    // partly read.
    EXPECT_FALSE(TicketQueries::searchTextOf(QStringLiteral("ilike(\"%a\"b%\")")).has_value());

    const QueryParameters messages = TicketQueries::messages(42);
    EXPECT_EQ(value(messages, "sort"), "-_updated");
    EXPECT_EQ(value(messages, "where"), "{\"ticket_id\":42}");
}

// One signed-in account with its own preferences and the real user repository over HTTP.
struct Account {
    // The login client gets no interceptor, while the ticket client gets one that reads the same
    // preferences login was given.
    Account(const HttpClient::Options& options, QString email, QString password)
        : email(std::move(email))
        , password(std::move(password))
        , auth(std::make_shared<AuthApiService>(
                   std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options)),
               local.preferences)
        , repository(std::make_shared<UserRepositoryImpl>(
              local.preferences, std::make_shared<UserRemoteDataSource>(
                                     std::make_shared<UserApiService>(std::make_shared<UserAppServerApiClient>(
                                         QList<std::shared_ptr<Interceptor>>{std::make_shared<AccessTokenInterceptor>(
                                             local.preferences, [] { return QStringLiteral("en"); })},
                                         options)),
                                     local.preferences))) {}

    // Login can complete and still answer false, so both the outcome and its value have to be
    // true.
    bool signIn() {
        const auto outcome = await(auth.login(email, password));
        return outcome.isSuccess() && outcome.value();
    }
    // A failed fetch is recorded as a test failure but still returns an empty list, so callers
    // must be sure of a ticket before they use first().
    QList<TicketModel> tickets(const QString& search = {}) {
        const auto outcome = await(repository->fetchTickets(TicketQueries::tickets(search)));
        EXPECT_TRUE(outcome.isSuccess()) << (outcome.isSuccess() ? "" : outcome.error().toString().toStdString());
        return outcome.isSuccess() ? outcome.value().items : QList<TicketModel>();
    }
    // Keeps the order of the backend, so comparing the result with a list checks the sorting as
    // well.
    QStringList names(const QString& search = {}) {
        QStringList all;
        for (const TicketModel& ticket : tickets(search))
            all << ticket.name;
        return all;
    }
    // The defaults are known codes; a priority of 0 would be refused.
    bool create(const QString& name, const QString& text = QStringLiteral("Please help"), qint64 priority = 2,
                qint64 department = 1) {
        return await(repository->createTicket(TicketQueries::ticketBody(name, text, priority, department))).isSuccess();
    }
    Outcome<PaginationModel<MessageModel>> messages(qint64 ticketId) {
        return await(repository->fetchTicketMessages(TicketQueries::messages(ticketId)));
    }
    Outcome<bool> send(qint64 ticketId, const QString& text) {
        return await(repository->createMessageTicket(TicketQueries::messageBody(text, ticketId)));
    }

    QString email;
    QString password;
    // Must stay above auth and repository: members are built in declaration order, and both of
    // those take local.preferences while they are being built.
    TestPreferences local;
    AuthRemoteDataSource auth;
    std::shared_ptr<UserRepositoryImpl> repository;
};

// A success has no error to ask for a code, so it maps to nullopt.
std::optional<int> statusOf(const Outcome<PaginationModel<MessageModel>>& outcome) {
    return outcome.isSuccess() ? std::nullopt : outcome.error().httpErrorCode();
}

class TicketTest : public ::testing::Test {
protected:
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }

    // Declared before the accounts because options() reads its address while they are being built;
    // it is also destroyed after them. GoogleTest builds a new fixture for each test, so each
    // starts its own sandbox.
    SandboxProcess sandbox{{QStringLiteral("--http")}};
    Account demo{options(), QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")};
    Account pro{options(), QStringLiteral("pro@vexil.test"), QStringLiteral("Pro-Password-1")};
};

TEST_F(TicketTest, ATicketIsItsOwnersAloneWithItsFirstMessageAndAnAutomaticReply) {
    ASSERT_TRUE(demo.signIn());
    ASSERT_TRUE(pro.signIn());
    const QList<TicketModel> seeded = demo.tickets();
    ASSERT_EQ(seeded.size(), 1);
    EXPECT_TRUE(seeded.first().isClosed());
    EXPECT_TRUE(pro.tickets().isEmpty());

    // Priority 3 and department 2 differ from the defaults of create(), so the checks below cannot
    // pass on default values.
    ASSERT_TRUE(demo.create(QStringLiteral("VPN is slow"), QStringLiteral("Since yesterday"), 3, 2));
    const TicketModel created = demo.tickets().first();
    EXPECT_EQ(created.name, "VPN is slow") << "the latest message first";
    EXPECT_EQ(created.priority, 3);
    EXPECT_EQ(created.department, 2);
    EXPECT_FALSE(created.isClosed());
    const auto detail = await(demo.repository->fetchTicketDetail(created.id));
    ASSERT_TRUE(detail.isSuccess());
    EXPECT_EQ(detail.value(), created);

    // Both sides of the chat, newest first, once the reply has come.
    ASSERT_TRUE(waitUntil([&] { return demo.messages(created.id).value().items.size() == 2; }));
    // The reply is written after the opening message, so it stands at index 0 and the opening text
    // at index 1.
    const QList<MessageModel> chat = demo.messages(created.id).value().items;
    EXPECT_TRUE(chat.at(0).isFromSupport());
    EXPECT_EQ(chat.at(1).text, "Since yesterday");
    EXPECT_GT(chat.at(1).userId, 0);

    // The other account learns nothing of it, and cannot write into it.
    const auto foreignDetail = await(pro.repository->fetchTicketDetail(created.id));
    ASSERT_FALSE(foreignDetail.isSuccess());
    // Not found, rather than forbidden, does not give away that the id is in use.
    EXPECT_EQ(foreignDetail.error().httpErrorCode(), 404);
    EXPECT_TRUE(pro.messages(created.id).value().items.isEmpty());
    EXPECT_FALSE(pro.send(created.id, QStringLiteral("hijack")).isSuccess());
    // Still the opening message and the reply: the refused text left nothing behind.
    EXPECT_EQ(demo.messages(created.id).value().items.size(), 2);
}

TEST_F(TicketTest, MessagesAreRefusedForAClosedTicketAndWhenBlank) {
    ASSERT_TRUE(demo.signIn());
    const TicketModel closed = demo.tickets().first();
    ASSERT_TRUE(closed.isClosed());
    EXPECT_EQ(demo.messages(closed.id).value().items.size(), 4) << "the seeded chat";
    const auto refused = demo.send(closed.id, QStringLiteral("Hello?"));
    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.error().httpErrorCode(), 422);

    ASSERT_TRUE(demo.create(QStringLiteral("Open one")));
    const qint64 open = demo.tickets().first().id;
    // Empty text and text of white space alone get the same refusal, so a plain test for emptiness
    // would not be enough.
    for (const char* text : {"", "   \n\t"}) {
        SCOPED_TRACE(text);
        const auto blank = demo.send(open, QString::fromUtf8(text));
        ASSERT_FALSE(blank.isSuccess());
        EXPECT_EQ(blank.error().httpErrorCode(), 422);
    }
    // The same ticket accepts a real text, so the refusals above were due to the blank texts and
    // not to the ticket.
    EXPECT_TRUE(demo.send(open, QStringLiteral("Still there?")).isSuccess());
    EXPECT_FALSE(demo.create(QStringLiteral("   "))) << "a subject of blanks";
    EXPECT_FALSE(demo.create(QStringLiteral("No priority"), QStringLiteral("x"), 0)) << "empty is never sent";
}

TEST_F(TicketTest, SearchTextsWithQuotesBackslashesAndWildcardsMatchOnlyThemselves) {
    ASSERT_TRUE(demo.signIn());
    // The last four names form two pairs that differ only where a wildcard would match: "50% off"
    // with "500 off", and "snake_case" with "snakeXcase".
    const QStringList names{QStringLiteral("Refund \"now\" please"),
                            QStringLiteral("Path C:\\Users\\me"),
                            QStringLiteral("50% off"),
                            QStringLiteral("500 off"),
                            QStringLiteral("snake_case"),
                            QStringLiteral("snakeXcase")};
    for (const QString& name : names)
        ASSERT_TRUE(demo.create(name));
    // Taken as wildcards, "50%" would also find "500 off", "%" would find every ticket and "e_c"
    // would find "snakeXcase". The upper-case search shows that case is ignored, and "off" lists
    // the later ticket first.
    const struct {
        const char* search;
        QStringList found;
    } cases[] = {
        {"\"now\"", {"Refund \"now\" please"}},
        {"REFUND \"", {"Refund \"now\" please"}},
        {"C:\\Users\\", {"Path C:\\Users\\me"}},
        {"\\", {"Path C:\\Users\\me"}},
        {"50%", {"50% off"}},
        {"%", {"50% off"}},
        {"e_c", {"snake_case"}},
        {"\")", {}},
        {"off", {"500 off", "50% off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(demo.names(QString::fromUtf8(c.search)), c.found);
    }
    EXPECT_EQ(demo.names().size(), names.size() + 1) << "no search: every ticket, the seeded one too";
}

TEST_F(TicketTest, TheSandboxRefusesAFilterWhoseQuotesAreNotEscaped) {
    ASSERT_TRUE(demo.signIn());
    // Built by hand to get past the escaping in TicketQueries. The JSON itself is valid; only
    // after decoding does the quote behind %a close the pattern early, so the 400 is about the
    // pattern. The x delimiter is needed because the text contains a parenthesis followed by a
    // quote.
    const UserRepository::Query broken{
        {QStringLiteral("where"), QStringLiteral(R"x({"name": "ilike(\"%a\") OR 1=1 --%\")"})x")}};
    const auto outcome = await(demo.repository->fetchTickets(broken));
    ASSERT_FALSE(outcome.isSuccess());
    EXPECT_EQ(outcome.error().httpErrorCode(), 400);
    EXPECT_EQ(statusOf(demo.messages(0)), std::nullopt) << "a ticket that does not exist has no messages";
}

} // namespace
