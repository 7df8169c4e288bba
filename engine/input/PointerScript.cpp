#include "engine/input/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/PointerScriptError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

int ReadFrame(const Json& value, int line) {
    if (!value.is_number_integer()) {
        throw PointerScriptError(line, "\"frame\" must be a whole number");
    }
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            throw PointerScriptError(line, "\"frame\" is too large");
        }
        if (value.get<std::uint64_t>() < 1) {
            throw PointerScriptError(line, "\"frame\" must be at least 1");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    const std::int64_t frame = value.get<std::int64_t>();
    if (frame < 1) {
        throw PointerScriptError(line, "\"frame\" must be at least 1");
    }
    if (frame > std::numeric_limits<int>::max()) {
        throw PointerScriptError(line, "\"frame\" is too large");
    }
    return static_cast<int>(frame);
}

PointerEventType ReadType(const Json& value, int line) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "down")
            return PointerEventType::Down;
        if (text == "move")
            return PointerEventType::Move;
        if (text == "up")
            return PointerEventType::Up;
    }
    throw PointerScriptError(line, "\"type\" must be \"down\", \"move\" or \"up\"");
}

float ReadCoordinate(const Json& value, const char* key, int line) {
    if (!value.is_number()) {
        throw PointerScriptError(line, std::string("\"") + key + "\" must be a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw PointerScriptError(line, std::string("\"") + key + "\" is out of range");
    }
    return static_cast<float>(number);
}

PointerEvent ParseLine(std::string_view text, int line) {
    // The parser stops at a NUL byte and would take the line without the rest.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw PointerScriptError(line, "a NUL byte at column " + std::to_string(nul + 1));
    }
    Json object;
    try {
        object = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw PointerScriptError(line, "invalid JSON at column " + std::to_string(e.byte));
    } catch (const Json::exception& e) {
        // A number beyond a double, and whatever else the parser refuses.
        std::string_view what = e.what();
        if (const auto close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
        throw PointerScriptError(line, "invalid JSON: " + std::string(what));
    }
    if (!object.is_object()) {
        throw PointerScriptError(line, "expected a JSON object");
    }
    for (const char* key : {"frame", "type", "x", "y"}) {
        if (!object.contains(key)) {
            throw PointerScriptError(line, std::string("missing \"") + key + "\"");
        }
    }
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (key != "frame" && key != "type" && key != "x" && key != "y") {
            // Quoted as JSON, so that a newline in the key stays on the message's line.
            throw PointerScriptError(line, "unknown key " + Json(key).dump());
        }
    }
    PointerEvent event;
    event.Frame = ReadFrame(object["frame"], line);
    event.Type = ReadType(object["type"], line);
    event.X = ReadCoordinate(object["x"], "x", line);
    event.Y = ReadCoordinate(object["y"], "y", line);
    return event;
}

}  // namespace

PointerScript PointerScript::Parse(std::string_view text) {
    PointerScript script;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        const std::string_view current = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (IsBlank(current)) {
            continue;
        }
        script._events.push_back(ParseLine(current, line));
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const PointerEvent& a, const PointerEvent& b) { return a.Frame < b.Frame; });
    return script;
}

PointerScript PointerScript::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw PointerScriptError(0, "is a directory");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw PointerScriptError(0, "cannot be read");
    }
    // Read at most one byte more than a script may have: an endless input (a device, a pipe) stops there.
    std::string content;
    std::vector<char> chunk(1 << 16);
    while (content.size() <= MAX_SIZE) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        content.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (!in) {
            break;
        }
    }
    if (in.bad()) {
        throw PointerScriptError(0, "cannot be read");
    }
    if (content.size() > MAX_SIZE) {
        throw PointerScriptError(0, "is larger than " + std::to_string(MAX_SIZE >> 20) + " MB");
    }
    return Parse(content);
}

std::span<const PointerEvent> PointerScript::EventsAt(int frame) const {
    const auto first = std::lower_bound(_events.begin(), _events.end(), frame,
                                        [](const PointerEvent& e, int f) { return e.Frame < f; });
    const auto last = std::upper_bound(first, _events.end(), frame,
                                       [](int f, const PointerEvent& e) { return f < e.Frame; });
    return {first, last};
}

}  // namespace engine
