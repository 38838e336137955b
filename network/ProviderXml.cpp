#include "network/ProviderXml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace network {

namespace {

// The elements the reader follows; everything else is kOther and skipped with its content.
enum class Element { kList, kCountry, kCountryName, kProvider, kProviderName, kGsm, kOther };

// A network code is 1 to 3 decimal digits.
constexpr std::size_t kMaxCodeDigits = 3;

std::optional<unsigned> CodeNumber(const char* text) {
    std::size_t length = std::strlen(text);
    if (length == 0 || length > kMaxCodeDigits)
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + unsigned(text[i] - '0');
    }
    return value;
}

const char* Attribute(const XML_Char** attributes, const char* name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (std::strcmp(attributes[0], name) == 0)
            return attributes[1];
    }
    return nullptr;
}

std::string Trimmed(const std::string& text) {
    constexpr const char* kBlanks = " \t\r\n";
    auto first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A name element may come in several languages: the one without xml:lang is the name, and
// only when there is none does the first tagged one stand in.
struct ChosenName {
    std::string text;
    bool chosen = false;
    bool untagged = false;

    void Offer(std::string candidate, bool candidateUntagged) {
        if (!chosen || (candidateUntagged && !untagged)) {
            text = std::move(candidate);
            chosen = true;
            untagged = candidateUntagged;
        }
    }
};

struct Provider {
    ChosenName name;
    bool primary = false;
    std::vector<NetworkCode> codes;
};

struct Country {
    std::string code;
    ChosenName name;
    std::vector<Provider> providers;
};

}  // namespace

struct ProviderXmlReader::State {
    XML_Parser parser = nullptr;
    std::vector<Element> open;  // the elements from the root to the current one
    bool sawList = false;
    Country country;
    Provider provider;
    std::string text;  // the character data of the name being read
    bool textUntagged = false;
    ProviderTable table;
    std::exception_ptr failure;  // raised inside a callback, thrown once expat has returned

    void Start(const char* name, const XML_Char** attributes) {
        Element parent = open.empty() ? Element::kOther : open.back();
        Element element = Element::kOther;
        auto is = [name](const char* wanted) { return std::strcmp(name, wanted) == 0; };
        if (open.empty() && is("serviceproviders")) {
            element = Element::kList;
            sawList = true;
        } else if (parent == Element::kList && is("country")) {
            element = Element::kCountry;
            const char* code = Attribute(attributes, "code");
            country = Country{code != nullptr ? code : "", {}, {}};
        } else if (parent == Element::kCountry && is("name")) {
            element = Element::kCountryName;
        } else if (parent == Element::kCountry && is("provider")) {
            element = Element::kProvider;
            const char* primary = Attribute(attributes, "primary");
            provider = Provider{{}, primary != nullptr && std::strcmp(primary, "true") == 0, {}};
        } else if (parent == Element::kProvider && is("name")) {
            element = Element::kProviderName;
        } else if (parent == Element::kProvider && is("gsm")) {
            element = Element::kGsm;
        } else if (parent == Element::kGsm && is("network-id")) {
            AddCode(attributes);
        }
        if (element == Element::kCountryName || element == Element::kProviderName) {
            text.clear();
            textUntagged = Attribute(attributes, "xml:lang") == nullptr;
        }
        open.push_back(element);
    }

    void AddCode(const XML_Char** attributes) {
        const char* mcc = Attribute(attributes, "mcc");
        const char* mnc = Attribute(attributes, "mnc");
        if (mcc == nullptr || mnc == nullptr)
            return;
        std::optional<unsigned> mccNumber = CodeNumber(mcc);
        std::optional<unsigned> mncNumber = CodeNumber(mnc);
        if (mccNumber && mncNumber)
            provider.codes.push_back({*mccNumber, *mncNumber});
    }

    void End() {
        switch (open.back()) {
            case Element::kCountryName:
                country.name.Offer(Trimmed(text), textUntagged);
                break;
            case Element::kProviderName:
                provider.name.Offer(Trimmed(text), textUntagged);
                break;
            case Element::kProvider:
                country.providers.push_back(std::move(provider));
                break;
            case Element::kCountry:
                AddCountry();
                break;
            default:
                break;
        }
        open.pop_back();
    }

    void AddCountry() {
        std::string countryName = country.name.text;
        if (countryName.empty()) {
            // No name in the list: the country's ISO code in capitals stands in.
            countryName = country.code;
            std::transform(countryName.begin(), countryName.end(), countryName.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        }
        for (const Provider& each : country.providers) {
            if (each.name.text.empty())
                continue;
            for (NetworkCode code : each.codes)
                table.Add(code, {each.name.text, countryName}, each.primary);
        }
    }

    void Text(const XML_Char* data, int length) {
        if (!open.empty() &&
            (open.back() == Element::kCountryName || open.back() == Element::kProviderName))
            text.append(data, static_cast<std::size_t>(length));
    }

    // Runs a callback's work; an exception stops the parser and is kept for the caller.
    template <typename Work>
    void Guard(Work work) {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
            XML_StopParser(parser, XML_FALSE);
        }
    }

    // Throws what the last parse call left: a callback's exception or expat's error.
    void Check(XML_Status status) {
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
        if (status == XML_STATUS_ERROR)
            throw ProviderXmlError("line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
                                   ": " + XML_ErrorString(XML_GetErrorCode(parser)));
    }
};

ProviderXmlReader::ProviderXmlReader() : state_(std::make_unique<State>()) {
    state_->parser = XML_ParserCreate("UTF-8");
    if (state_->parser == nullptr)
        throw std::bad_alloc();
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(
        state_->parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* state = static_cast<State*>(data);
            state->Guard([&] { state->Start(name, attributes); });
        },
        [](void* data, const XML_Char*) {
            auto* state = static_cast<State*>(data);
            state->Guard([&] { state->End(); });
        });
    XML_SetCharacterDataHandler(state_->parser, [](void* data, const XML_Char* text, int length) {
        auto* state = static_cast<State*>(data);
        state->Guard([&] { state->Text(text, length); });
    });
}

ProviderXmlReader::~ProviderXmlReader() {
    XML_ParserFree(state_->parser);
}

void ProviderXmlReader::Feed(std::string_view piece) {
    // expat takes its lengths as int.
    constexpr std::size_t kMaxPiece = INT_MAX;
    do {
        std::size_t size = std::min(piece.size(), kMaxPiece);
        state_->Check(XML_Parse(state_->parser, piece.data(), static_cast<int>(size), XML_FALSE));
        piece.remove_prefix(size);
    } while (!piece.empty());
}

ProviderTable ProviderXmlReader::Finish() {
    state_->Check(XML_Parse(state_->parser, nullptr, 0, XML_TRUE));
    if (!state_->sawList)
        throw ProviderXmlError("not a provider list: the root element is not <serviceproviders>");
    return std::move(state_->table);
}

ProviderTable ReadProviderXml(std::string_view xml) {
    ProviderXmlReader reader;
    reader.Feed(xml);
    return reader.Finish();
}

}  // namespace network
