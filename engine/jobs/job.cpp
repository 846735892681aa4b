#include "engine/jobs/job.h"

#include "engine/books/fields.h"
#include "engine/books/refusal.h"
#include "engine/xbase/file.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <set>

namespace jobs {

using books::Refusal;

namespace {

/// Far above any real amount, and low enough that sums of satang stay exact.
constexpr double largestNumber = 1e11;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// In any case of the letters a to z.
bool isKey(std::string_view written, std::string_view key)
{
    const auto capital = [](char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; };
    return std::ranges::equal(written, key, [&](char one, char other) { return capital(one) == capital(other); });
}

/// Read by what they write, so that a word that is neither has to be refused before anything is done.
constexpr std::string_view yesOrNoKeys[] = {"POSTGL", "CUTBAL", "LATE"};

/// A key given twice might mean either value, and the lines do not say which one the job meant.
void requireOneMeaning(const std::vector<Value> &values)
{
    for (auto value = values.begin(); value != values.end(); ++value) {
        const auto other = std::find_if(values.begin(), value,
                                        [&](const Value &earlier) { return isKey(earlier.name(), value->name()); });
        if (other != value && other->view() != value->view())
            throw Refusal("BAD_VALUE", "{} ระบุไว้สองครั้งด้วยค่าที่ต่างกัน (\"{}\" และ \"{}\")",
                          {value->name(), other->view(), value->view()});
        for (const std::string_view key : yesOrNoKeys) {
            if (isKey(value->name(), key))
                value->yesOrNo(false);
        }
    }
}

/// Whether the path is the folder or lies within it, by the identity of folders rather than by their names: a second
/// path to the company, through a link, a mount, a mapped drive, a share or a short name, is the company too.
bool isWithin(const std::filesystem::path &path, const std::filesystem::path &folder)
{
    const auto company = xbase::identityOf(folder);
    if (!company)
        return false;
    // As the system goes: on POSIX, ".." after a link leaves the link's target.
    std::error_code unknown;
    std::filesystem::path at = std::filesystem::weakly_canonical(std::filesystem::absolute(path), unknown);
    if (unknown)
        at = std::filesystem::absolute(path, unknown).lexically_normal();
    for (; !at.empty(); at = at.parent_path()) {
        if (xbase::identityOf(at) == company)
            return true;
        if (at == at.parent_path())
            break;
    }
    return false;
}

Refusal outputInCompany(std::string_view name, std::string_view path)
{
    return Refusal("OUTPUT_IN_DATADIR", "{} \"{}\" อยู่ในโฟลเดอร์ข้อมูลของบริษัท ต้องเป็นที่อื่นนอกโฟลเดอร์นั้น", {name, path});
}

} // namespace

Value::Value(std::string_view name, std::string_view text) : m_name(name), m_text(trimmed(text)) {}

Value Value::required() const
{
    if (empty())
        throw Refusal("MISSING_VALUE", "ไม่ได้ระบุ {}", {m_name});
    return *this;
}

double Value::number() const
{
    if (empty())
        return 0;
    const auto value = common::parseNumber(m_text);
    if (!value || std::abs(*value) >= largestNumber)
        throw Refusal("BAD_NUMBER", "{} \"{}\" ไม่ใช่ตัวเลขที่ใช้ได้", {m_name, m_text});
    return *value;
}

int Value::integer() const
{
    const double value = number();
    if (value != std::trunc(value) || std::abs(value) >= 1e9)
        throw Refusal("BAD_NUMBER", "{} \"{}\" ไม่ใช่จำนวนเต็มที่ใช้ได้", {m_name, m_text});
    return static_cast<int>(value);
}

common::Satang Value::amount() const
{
    return common::toSatang(number());
}

bool Value::yesOrNo(bool whenEmpty) const
{
    if (empty())
        return whenEmpty;
    const bool yes = m_text == "Y" || m_text == "y";
    if (m_text != "N" && m_text != "n" && !yes)
        throw Refusal("BAD_VALUE", "{} ต้องเป็น Y หรือ N ไม่ใช่ \"{}\"", {m_name, m_text});
    return yes;
}

common::Date Value::date() const
{
    const auto day = common::parseYmd(required().view());
    if (!day)
        throw Refusal("BAD_DATE", "{} \"{}\" ไม่ใช่วันที่ในรูปแบบ yyyymmdd", {m_name, m_text});
    return *day;
}

std::optional<common::Date> Value::optionalDate() const
{
    return empty() ? std::nullopt : std::optional(date());
}

std::filesystem::path Value::path() const
{
    return xbase::pathFromText(common::tis620ToUtf8(required().view()));
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

Job Job::parse(std::string_view bytes)
{
    const auto unpaired = [] { return Refusal("BAD_JOB_FILE", "JOB_START และ JOB_END ในไฟล์งานไม่ครบคู่"); };
    Job outer;
    Job *current = &outer;
    for (const std::string_view line : split(bytes, '\n')) {
        const auto bar = line.find('|');
        const std::string_view key = trimmed(line.substr(0, bar));
        if (bar != std::string_view::npos) {
            if (isKey(key, "LINE"))
                current->m_rows.push_back(line.substr(bar + 1));
            else
                current->m_values.emplace_back(key, line.substr(bar + 1));
        } else if (isKey(key, "JOB_START")) {
            if (current != &outer)
                throw unpaired();
            current = &outer.m_jobs.emplace_back();
        } else if (isKey(key, "JOB_END")) {
            if (current == &outer)
                throw unpaired();
            current = &outer;
        }
    }
    if (current != &outer)
        throw unpaired();
    requireOneMeaning(outer.m_values);
    for (const Job &job : outer.m_jobs)
        requireOneMeaning(job.m_values);
    return outer;
}

std::string Job::mode() const
{
    return books::upperCased((*this)["MODE"].view());
}

Value Job::operator[](std::string_view key) const
{
    const auto found = std::find_if(m_values.rbegin(), m_values.rend(),
                                    [key](const Value &value) { return isKey(value.name(), key); });
    return found == m_values.rend() ? Value(key, "") : *found;
}

std::filesystem::path Job::outputPath(std::string_view key) const
{
    const Value value = (*this)[key];
    std::filesystem::path path = value.path();
    const auto holds = [&](const Job &job) { return !job["DATADIR"].empty() && isWithin(path, job["DATADIR"].path()); };
    if (isWithin(path, (*this)["DATADIR"].path()) || std::ranges::any_of(m_jobs, holds))
        throw outputInCompany(value.name(), value.view());
    return path;
}

bool Job::has(std::string_view key) const
{
    return std::ranges::any_of(m_values, [key](const Value &value) { return isKey(value.name(), key); });
}

void requireOutsideCompanies(std::string_view jobBytes, const std::filesystem::path &file)
{
    // Line by line, with nothing else held beside the job: this check comes before any reply, that of a run out of
    // memory included.
    std::set<std::string_view> companies;
    for (const auto piece : std::views::split(jobBytes, '\n')) {
        const std::string_view line(piece.begin(), piece.end());
        const auto bar = line.find('|');
        if (bar != std::string_view::npos && isKey(trimmed(line.substr(0, bar)), "DATADIR"))
            companies.insert(trimmed(line.substr(bar + 1)));
    }
    for (const std::string_view company : companies) {
        if (!company.empty() && isWithin(file, Value("DATADIR", company).path()))
            throw outputInCompany("RESULT-FILE", books::thai(xbase::pathText(file)));
    }
}

} // namespace jobs
