#include "IdentityValueTestSupport.h"
#include "OrganizationFederationJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <unordered_set>

using namespace glimmets;
using nlohmann::json;
using namespace glimmets::testsupport;

namespace {

// One enumeration's texts in case order, with its text construction and JSON decoding as the same test.
struct EnumCase {
    const char* type;
    std::vector<std::string> texts;
    std::function<bool(const std::string&)> constructs;
    std::function<bool(const json&)> decodes;
    std::function<std::vector<std::string>()> writtenTexts;
};

template <class Enum, std::size_t N>
EnumCase enumCase(const char* type, const Enum (&cases)[N], std::vector<std::string> texts,
                  std::optional<Enum> (*fromRaw)(std::string_view)) {
    std::vector<Enum> all(std::begin(cases), std::end(cases));
    return {type, std::move(texts), [fromRaw](const std::string& text) { return fromRaw(text).has_value(); },
            [](const json& document) { return decoded<Enum>(document).has_value(); },
            [all] {
                std::vector<std::string> written;
                for (const Enum value : all) {
                    written.push_back(std::string(rawValue(value)));
                    EXPECT_EQ(json(value), json(written.back()));
                    EXPECT_EQ(decoded<Enum>(json(value)), value);
                }
                return written;
            }};
}

std::string capitalised(std::string text) {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

TEST(OrganizationID, NewIdentifiersDifferAndCompareAndHashByTheirUuid) {
    EXPECT_NE(OrganizationID(), OrganizationID());
    EXPECT_EQ(OrganizationID(sampleUuid), OrganizationID(sampleUuid));
    EXPECT_EQ(OrganizationID(sampleUuid).rawValue(), sampleUuid);
    std::unordered_set<OrganizationID> ids{OrganizationID(sampleUuid), OrganizationID(sampleUuid), OrganizationID()};
    EXPECT_EQ(ids.size(), 2u);
}

TEST(OrganizationID, JsonIsAnObjectWithTheUpperCaseUuidAndABareStringIsRefused) {
    const OrganizationID id(sampleUuid);
    EXPECT_EQ(json(id), (json{{"rawValue", sampleUpper}}));
    EXPECT_EQ(json(id).size(), 1u);
    const OrganizationID fresh;
    EXPECT_EQ(json(fresh).get<OrganizationID>(), fresh);

    struct Case {
        const char* name;
        json document;
        bool decodes;
    };
    const Case cases[] = {
        {"upper-case rawValue", {{"rawValue", sampleUpper}}, true},
        {"lower-case rawValue", {{"rawValue", sampleLower}}, true},
        {"other keys beside rawValue", {{"rawValue", sampleUpper}, {"name", "Acme"}}, true},
        {"bare upper-case string", json(sampleUpper), false},
        {"bare lower-case string", json(sampleLower), false},
        {"missing rawValue", {{"id", sampleUpper}}, false},
        {"rawValue not a UUID", {{"rawValue", "acme"}}, false},
        {"rawValue without hyphens", {{"rawValue", "E621E1F8C36C495A93FC0C247A3E6E5F"}}, false},
        {"rawValue a number", {{"rawValue", 7}}, false},
        {"null", json(nullptr), false},
    };
    for (const auto& c : cases) {
        const auto id = decoded<OrganizationID>(c.document);
        EXPECT_EQ(id.has_value(), c.decodes) << c.name;
        if (id) {
            EXPECT_EQ(*id, OrganizationID(sampleUuid)) << c.name;
        }
    }
}

TEST(OrganizationID, EnumerationsTakeExactlyTheirCaseTextsInTextAndJson) {
    const EnumCase cases[] = {
        enumCase<OrganizationState>(
            "OrganizationState",
            {OrganizationState::active, OrganizationState::suspended, OrganizationState::terminated},
            {"active", "suspended", "terminated"}, organizationStateFromRawValue),
        enumCase<OrganizationMemberRole>("OrganizationMemberRole",
                                         {OrganizationMemberRole::member, OrganizationMemberRole::admin},
                                         {"member", "admin"}, organizationMemberRoleFromRawValue),
        enumCase<OrganizationMembershipState>(
            "OrganizationMembershipState", {OrganizationMembershipState::active, OrganizationMembershipState::disabled},
            {"active", "disabled"}, organizationMembershipStateFromRawValue),
        enumCase("OrganizationAdminAuditEventType", allOrganizationAdminAuditEventTypes, {"memberDisabled"},
                 organizationAdminAuditEventTypeFromRawValue),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.writtenTexts(), c.texts) << c.type;
        for (const auto& text : c.texts) {
            EXPECT_TRUE(c.constructs(text)) << c.type << " " << text;
            EXPECT_TRUE(c.decodes(json(text))) << c.type << " " << text;
            for (const auto& other : {capitalised(text), text + " ", std::string("member_disabled")}) {
                EXPECT_FALSE(c.constructs(other)) << c.type << " " << other;
                EXPECT_FALSE(c.decodes(json(other))) << c.type << " " << other;
            }
        }
        EXPECT_FALSE(c.decodes(json(0))) << c.type;
    }
}

TEST(OrganizationID, MembershipErrorsShareOneNotFoundTextThatRevealsNothing) {
    using enum OrganizationMembershipError;
    EXPECT_EQ(customerMessage(membershipRequired), "That account is not an active member of this organization.");
    EXPECT_EQ(customerMessage(organizationInactive), "This organization is not active.");
    const auto notFound = customerMessage(organizationNotFound);
    EXPECT_EQ(customerMessage(administratorRequired), notFound);
    EXPECT_EQ(customerMessage(crossOrganizationAccessDenied), notFound);
    const std::set<std::string_view> distinct{notFound, customerMessage(membershipRequired),
                                              customerMessage(organizationInactive)};
    EXPECT_EQ(distinct.size(), 3u);
    for (const char* word : {"admin", "organization", "permission", "member"}) {
        EXPECT_EQ(std::string(notFound).find(word), std::string::npos) << word;
    }
}

TEST(OrganizationID, RecordsKeepWhatTheyAreGiven) {
    const OrganizationMembership membership{OrganizationID(sampleUuid), AccountID(sampleUuid),
                                            OrganizationMemberRole::admin, OrganizationMembershipState::disabled};
    EXPECT_EQ(membership.role, OrganizationMemberRole::admin);
    EXPECT_EQ(membership.state, OrganizationMembershipState::disabled);
    const OrganizationRecord record{OrganizationID(sampleUuid), "  Acme\n", OrganizationState::suspended};
    EXPECT_EQ(record.displayName, "  Acme\n");
    const OrganizationAdminAuditEvent event{
        Uuid::random(), record.id, AccountID(), AccountID(), OrganizationAdminAuditEventType::memberDisabled,
        Timestamp{5}};
    auto other = event;
    EXPECT_EQ(other, event);
    other.subjectAccountID.reset();
    EXPECT_NE(other, event);
}
