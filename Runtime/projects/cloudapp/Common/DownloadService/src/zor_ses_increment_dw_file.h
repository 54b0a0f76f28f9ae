// CZorSesIncrementDWFile: downloads a byte range of a URL and appends it to
// the local file; range start -1 resumes from the file's current size,
// range end 0 means to the end of the resource.
//
// The answer is judged once its head is in, before any of its body; only
// the final answer's head counts (not a redirect's, a 1xx head or a
// proxy's CONNECT reply). The download succeeds only when the file then
// ends exactly at the last byte asked: the resource's last byte for an open
// range (from the complete length of the answer's Content-Range; when the
// server gives none, "*", the last byte of the answer's range), the range
// end when one was asked (capped at the resource's last byte).
// - 206: appended when its Content-Range starts at the start asked for and
//   ends at or before the last byte asked; one that starts elsewhere, or
//   reaches past that byte, fails the transfer (libcurl's range error, 33)
//   and the file keeps its bytes. A body that stops before the file ends
//   where asked (a range answered short, a connection closed early) fails
//   as a partial transfer (18) and keeps what arrived, so the next resume
//   goes on from there; body bytes past the answer's own range fail it (33)
//   and are not written.
// - 200 (the server ignored the range) carries the whole resource, so the
//   open file is emptied then, even when the body is empty, and gets the
//   body from its first byte; when a range end was asked, the resource's
//   announced length must not reach past it (else 33, the file as it was).
//   The file is never reopened by its path, so one put there meanwhile is
//   left alone and the transfer fails with 110.
// - 416 whose Content-Range names a complete length equal to the file's
//   size means the file is complete (end event); a smaller length means the
//   file is longer than the resource, which is then deleted.
// Otherwise a failed ranged download keeps the file as it was, except for
// what a 200 answer already replaced.
#pragma once

#include "zor_ses_get_file.h"

class CZorSesIncrementDWFile : public CZorSesGetFile {
 public:
  CZorSesIncrementDWFile(const DownloadNames& names, int userData, std::int64_t rangeStart, std::int64_t rangeEnd,
                         long lowSpeedSeconds, CZorOutsideEventMgr& sink);

  // The Range text for a start and end: "start-end", or "start-" when the
  // end is 0.
  static std::string RangeText(std::int64_t start, std::int64_t end);

 protected:
  bool OpenFile() override;
  bool AcceptStatus(long status) const override { return status == 200 || status == 206; }
  bool BodyComplete() const override;
  bool RecheckStatus(long status) override;
  void CloseFile(bool keep) override;
  bool WriteBody(const char* data, std::size_t bytes) override;

 private:
  // A Content-Range value: "bytes first-last/complete" or "bytes
  // */complete"; -1 for each part that is missing or unreadable.
  struct ContentRange {
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t complete = -1;
  };
  static ContentRange ParseContentRange(const std::string& value);

  static std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* session);
  // False aborts the transfer.
  bool OnHeader(const std::string& line);
  // Decides, at the end of an accepted answer's head, where its body goes
  // and how much of it the file needs. False (the error recorded) refuses
  // the answer.
  bool TakeAnswer();
  bool TakePartialAnswer();
  bool TakeWholeAnswer();

  std::int64_t rangeStart_;
  std::int64_t rangeEnd_;
  std::int64_t localSize_ = 0;
  // The Content-Range of the head being received (reset by each status
  // line).
  ContentRange range_;
  bool answerTaken_ = false;
  // Body bytes of the taken answer: at most bodyLimit_ (-1: libcurl's own
  // length check only), bodyWanted_ for the file to end where asked (-1:
  // not known), bodyWritten_ so far.
  std::int64_t bodyLimit_ = -1;
  std::int64_t bodyWanted_ = -1;
  std::int64_t bodyWritten_ = 0;
  bool deleteOnFailure_ = false;
};
