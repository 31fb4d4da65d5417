#include "RemoteException.h"
#include "Outcome.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteExceptionTest, MessageIsExtractedFromErrorAndIssues) {
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {R"({"_error": {"code": 422, "message": "error.wrong_auth"}})", "error.wrong_auth"},
        {R"({"_error": {"message": {"field": "email", "name": "is required"}}})", "email is required"},
        {R"({"_error": {"message": {"field": "email"}}})", "email Unknown error"},
        {R"({"_error": {"message": {"field": "", "name": "is required"}}})", "is required"},
        {R"({"_error": {"message": {"name": "is required"}}})", "is required"},
        {R"({"_issues": {"email": "must be an e-mail", "name": null}})", "must be an e-mail"},
        {R"({"_error": {"message": "Validation failed"}, "_issues": {"email": "must be an e-mail", "x": null}})",
         "Validation failed, must be an e-mail"},
        {R"({"_issues": {"a": "one", "b": "two"}})", "one, two"},
        // In the server's order, not the alphabet's.
        {R"({"_issues": {"username": "is taken", "password": "too short", "email": "not an e-mail"}})",
         "is taken, too short, not an e-mail"},
        {R"({"_issues": {"password": 8, "accepted": false, "code": {"min": 1}}})", "8, false, {\"min\":1}"},
        {R"({"_error": {"message": 42}})", ""},
        {R"({"_error": "flat text"})", ""},
        {R"({})", ""},
        {R"("just a string")", ""},
        {R"([1, 2])", ""},
        {"", ""},
        {"<html>502</html>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorMessageFromBody(c.body), QString::fromUtf8(c.text)) << c.body;

    // A name nested so deep that writing it out would overflow the stack: refused like any malformed body.
    const QByteArray deep =
        "{\"_error\": {\"message\": {\"name\": " + QByteArray(300000, '[') + QByteArray(300000, ']') + "}}}";
    EXPECT_EQ(errorMessageFromBody(deep), "");
}

TEST(RemoteExceptionTest, CopyWithReplacesOnlyTheServerError) {
    const RemoteException original(RemoteExceptionKind::serverDefined, 422,
                                   ServerError{422, std::nullopt, {{QStringLiteral("message"), QStringLiteral("old")}}},
                                   QStringLiteral("bad response"));
    const RemoteException copy = original.copyWith(
        ServerError{422, std::nullopt, {{QStringLiteral("message"), QStringLiteral("error.wrong_auth")}}});
    EXPECT_EQ(copy.kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(copy.httpErrorCode(), 422);
    EXPECT_EQ(copy.rootException(), "bad response");
    EXPECT_EQ(copy.generalServerErrorCode(), 422);
    EXPECT_EQ(copy.generalMessages().value(QStringLiteral("message")), "error.wrong_auth");
    EXPECT_EQ(copy.type(), AppExceptionType::remote);
    EXPECT_TRUE(copy.toString().startsWith("RemoteException: {\n      kind: RemoteExceptionKind.serverDefined\n"));

    const auto refresh = RemoteException::refreshTokenFailed();
    EXPECT_EQ(refresh.generalServerErrorCode(), -1);
    EXPECT_TRUE(refresh.generalMessages().isEmpty());
    EXPECT_FALSE(refresh.httpErrorCode().has_value());
    EXPECT_EQ(ServerError({5, QStringLiteral("a"), {}}), ServerError({5, QStringLiteral("b"), {}}))
        << "the id takes no part in equality";
}

// The request handler chooses its dialog by these positions.
TEST(RemoteExceptionTest, KindPositionsMatchTheDialogChoice) {
    auto at = [](int position) { return static_cast<RemoteExceptionKind>(position); };
    EXPECT_TRUE(isConnectionKind(at(0)));
    EXPECT_TRUE(isConnectionKind(at(6)));
    for (int position : {2, 3, 5, 7})
        EXPECT_FALSE(isConnectionKind(at(position))) << position;
    EXPECT_EQ(at(7), RemoteExceptionKind::cancellation) << "the silent kind";
    int connectionKinds = 0;
    for (int position = 0; position <= static_cast<int>(RemoteExceptionKind::unknown); ++position)
        connectionKinds += isConnectionKind(at(position));
    EXPECT_EQ(connectionKinds, 4);
    EXPECT_EQ(toString(RemoteExceptionKind::timeout), "RemoteExceptionKind.timeout");
}

TEST(OutcomeTest, FoldTakesTheSideThatIsThere) {
    const auto value = Outcome<int>::success(7);
    const auto failure = Outcome<int>::failure(RemoteException(RemoteExceptionKind::network, 0));
    auto describe = [](const Outcome<int>& outcome) {
        return outcome.fold([](int v) { return QString::number(v); },
                            [](const RemoteException& e) { return toString(e.kind()); });
    };
    EXPECT_EQ(describe(value), "7");
    EXPECT_EQ(describe(failure), "RemoteExceptionKind.network");
}

} // namespace
