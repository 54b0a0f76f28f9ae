#include "zor_ses_increment_dw_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "http_header.h"
#include "platform/files.h"

CZorSesIncrementDWFile::CZorSesIncrementDWFile(const DownloadNames& names, int userData, std::int64_t rangeStart,
                                               std::int64_t rangeEnd, long lowSpeedSeconds,
                                               CZorOutsideEventMgr& sink)
    : CZorSesGetFile(names, userData, lowSpeedSeconds, sink), rangeStart_(rangeStart), rangeEnd_(rangeEnd) {}

std::string CZorSesIncrementDWFile::RangeText(std::int64_t start, std::int64_t end) {
  return std::to_string(start) + "-" + (end != 0 ? std::to_string(end) : std::string());
}

bool CZorSesIncrementDWFile::OpenFile() {
  if (!platform::PathExists(FilePath())) rangeStart_ = rangeEnd_ = 0;
  if (!OpenFileAs("ab")) return false;
  std::FILE* file = File();
  std::fseek(file, 0, SEEK_END);
  localSize_ = std::ftell(file);
  // Any negative start resumes from the file's size.
  if (rangeStart_ < 0) rangeStart_ = localSize_;
  const std::string range = RangeText(rangeStart_, rangeEnd_);
  return SetOption(CURLOPT_RANGE, range.c_str()) && SetOption(CURLOPT_HEADERDATA, this) &&
         SetOption(CURLOPT_HEADERFUNCTION, &HeaderCallback);
}

std::size_t CZorSesIncrementDWFile::HeaderCallback(char* data, std::size_t size, std::size_t count, void* session) {
  const std::size_t bytes = size * count;
  return static_cast<CZorSesIncrementDWFile*>(session)->OnHeader(std::string(data, bytes)) ? bytes : 0;
}

namespace {

// The decimal number at the start of [first, last); -1 when there is none.
std::int64_t LeadingNumber(const char* first, const char* last) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end != first && number >= 0 ? number : -1;
}

}  // namespace

CZorSesIncrementDWFile::ContentRange CZorSesIncrementDWFile::ParseContentRange(const std::string& value) {
  ContentRange range;
  const char* end = value.data() + value.size();
  const std::size_t blank = value.find(' ');
  if (blank != std::string::npos) range.first = LeadingNumber(value.data() + blank + 1, end);
  const std::size_t dash = value.find('-');
  if (range.first >= 0 && dash != std::string::npos) range.last = LeadingNumber(value.data() + dash + 1, end);
  const std::size_t slash = value.find('/');
  if (slash != std::string::npos) range.complete = LeadingNumber(value.data() + slash + 1, end);
  return range;
}

// A status line begins a head; the blank line ends it. The first accepted
// head is the answer's (a trailer's blank line comes after it).
bool CZorSesIncrementDWFile::OnHeader(const std::string& line) {
  if (line.compare(0, 5, "HTTP/") == 0) {
    range_ = ContentRange();
    return true;
  }
  if (line == "\r\n" || line == "\n") return answerTaken_ || !AcceptStatus(ResponseCode()) || TakeAnswer();
  std::string value;
  if (HeaderValue(line, "Content-Range", &value)) range_ = ParseContentRange(value);
  return true;
}

bool CZorSesIncrementDWFile::TakeAnswer() {
  answerTaken_ = true;
  return ResponseCode() == 206 ? TakePartialAnswer() : TakeWholeAnswer();
}

bool CZorSesIncrementDWFile::TakePartialAnswer() {
  std::int64_t wantedLast = rangeEnd_ != 0 ? rangeEnd_ : range_.last;
  if (range_.complete >= 0 && (rangeEnd_ == 0 || rangeEnd_ >= range_.complete)) wantedLast = range_.complete - 1;
  if (range_.first != rangeStart_ || range_.last < range_.first || range_.last > wantedLast) {
    MutableError().RecordCurl(CURLE_RANGE_ERROR);
    return false;
  }
  bodyLimit_ = range_.last - range_.first + 1;
  bodyWanted_ = wantedLast - rangeStart_ + 1;
  return true;
}

bool CZorSesIncrementDWFile::TakeWholeAnswer() {
  if (rangeEnd_ != 0) {
    curl_off_t length = -1;
    curl_easy_getinfo(Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length < 0 || length > rangeEnd_ + 1) {
      MutableError().RecordCurl(CURLE_RANGE_ERROR);
      return false;
    }
  }
  if (localSize_ == 0 || platform::EmptyOpenFile(File())) return true;
  MutableError().RecordRuntime(errno);
  return false;
}

bool CZorSesIncrementDWFile::WriteBody(const char* data, std::size_t bytes) {
  std::size_t taken = bytes;
  if (bodyLimit_ >= 0) taken = static_cast<std::size_t>(std::min<std::int64_t>(bytes, bodyLimit_ - bodyWritten_));
  if (!CZorSesGetFile::WriteBody(data, taken)) return false;
  bodyWritten_ += static_cast<std::int64_t>(taken);
  if (taken == bytes) return true;
  MutableError().RecordCurl(CURLE_RANGE_ERROR);  // the body runs past its range
  return false;
}

bool CZorSesIncrementDWFile::BodyComplete() const { return bodyWanted_ < 0 || bodyWritten_ == bodyWanted_; }

bool CZorSesIncrementDWFile::RecheckStatus(long status) {
  if (status != 416 || range_.complete < 0) return false;
  deleteOnFailure_ = range_.complete < localSize_;
  return range_.complete == localSize_;
}

void CZorSesIncrementDWFile::CloseFile(bool keep) {
  if (!keep && deleteOnFailure_) platform::DeleteFileAt(FilePath());
}
