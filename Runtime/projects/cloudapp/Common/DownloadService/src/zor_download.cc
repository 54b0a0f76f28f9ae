#include "zor_download.h"

#include "zor_ses_increment_dw_file.h"

using namespace ZorTqCloudAppResBuf;

namespace {

platform::WString Text(const char16_t* text) { return text ? platform::WString(text) : platform::WString(); }

}  // namespace

ISecureProtocol* CZorDownload::GetSecureProtocol(ISecureProtocol** out) {
  if (out) *out = &ssl_;
  return &ssl_;
}

IInternetProxy* CZorDownload::GetInternetProxy(IInternetProxy** out) {
  if (out) *out = &proxy_;
  return &proxy_;
}

bool CZorDownload::Stop(unsigned timeoutMs) {
  if (!poolUsed_.load()) return true;
  return pool_.Stop(timeoutMs);
}

// A call admitted before shuttingDown_ was set has marked the pool used, so
// its transfer is stopped here, or refused by the closed pool.
void CZorDownload::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(callsMutex_);
    shuttingDown_ = true;
  }
  if (poolUsed_.load()) {
    pool_.Stop(0x0FFFFFFF);
    pool_.Close();
  }
  std::unique_lock<std::mutex> lock(callsMutex_);
  callsEnded_.wait(lock, [this] { return calls_ == 0; });
}

bool CZorDownload::EnterCall() {
  std::lock_guard<std::mutex> lock(callsMutex_);
  if (shuttingDown_) return false;
  ++calls_;
  poolUsed_.store(true);
  return true;
}

void CZorDownload::LeaveCall() {
  std::lock_guard<std::mutex> lock(callsMutex_);
  if (--calls_ == 0) callsEnded_.notify_all();
}

SessionSettings CZorDownload::Settings() const {
  SessionSettings settings;
  settings.proxy = proxy_.Snapshot();
  settings.tlsVersion = ssl_.Version();
  return settings;
}

std::unique_ptr<CZorSesGetFile> CZorDownload::MakeTransfer(const DownloadRequest& request,
                                                           CZorOutsideEventMgr& sink) const {
  DownloadNames names;
  names.fileName = Text(request.fileName);
  names.folder = Text(request.folder);
  names.url = Text(request.url);
  for (char16_t& c : names.url) {
    if (c == u'\\') c = u'/';
  }
  std::unique_ptr<CZorSesGetFile> transfer;
  if (request.ranged) {
    transfer = std::make_unique<CZorSesIncrementDWFile>(names, request.userData, request.rangeStart,
                                                        request.rangeEnd, request.lowSpeedSeconds, sink);
  } else {
    transfer = std::make_unique<CZorSesGetFile>(names, request.userData, request.lowSpeedSeconds, sink);
  }
  transfer->SetSettings(Settings());
  return transfer;
}

bool CZorDownload::Submit(std::unique_ptr<CZorSesGetFile> transfer) {
  if (!transfer) return false;
  if (!transfer->Prepare()) return true;  // it failed at once, through its event
  return pool_.Submit(std::move(transfer));
}
