// CZorDownload: what the two downloaders and the HTTP utility share: their
// proxy and TLS settings, the IDownload operations, and the way a download
// call becomes a transfer on the library's worker pool.
//
// Thread safety: any thread. Shutdown is the owner's last call; it may run
// while download calls that began before it run on other threads (it stops
// their transfers and waits for the calls to return), but no call may
// begin once it has begun.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "ZorTqCloudAppResBuf/IDownload.h"
#include "zor_cfg_proxy.h"
#include "zor_cfg_ssl.h"
#include "zor_outside_event_mgr.h"
#include "zor_ses_get_file.h"
#include "zor_thread_pool.h"

// One download call's arguments. A ranged request appends to the file.
struct DownloadRequest {
  const char16_t* url;
  const char16_t* fileName;
  const char16_t* folder;
  int userData;
  bool ranged;
  std::int64_t rangeStart;
  std::int64_t rangeEnd;
  long lowSpeedSeconds;
};

class CZorDownload : public virtual ZorTqCloudAppResBuf::IDownload {
 public:
  // Low-speed time of the plain download calls.
  static constexpr long kDefaultLowSpeedSeconds = 50;

  virtual ~CZorDownload() = default;

  ZorTqCloudAppResBuf::ISecureProtocol* GetSecureProtocol(ZorTqCloudAppResBuf::ISecureProtocol** out) override;
  ZorTqCloudAppResBuf::IInternetProxy* GetInternetProxy(ZorTqCloudAppResBuf::IInternetProxy** out) override;
  bool Stop(unsigned timeoutMs) override;

  // When this object used the worker pool: stops every transfer, waiting
  // for them without limit, then closes the pool for good. Then waits until
  // every download call of this object has returned.
  virtual void Shutdown();

 protected:
  explicit CZorDownload(CZorThreadPool& pool) : pool_(pool) {}

  // The settings a new transfer takes with it.
  SessionSettings Settings() const;

  // Makes the transfer of a request, its events going to `sink`.
  std::unique_ptr<CZorSesGetFile> MakeTransfer(const DownloadRequest& request, CZorOutsideEventMgr& sink) const;

  // Prepares the transfer and queues it on the worker pool. False when the
  // pool refuses it (the transfer is then discarded without events). A
  // transfer that fails while it is prepared raises its failed event then
  // and is not queued (true).
  bool Submit(std::unique_ptr<CZorSesGetFile> transfer);

  CZorThreadPool& Pool() { return pool_; }

  // One download call, for as long as it lives: Shutdown waits for it. It
  // counts the object as one that uses the worker pool. Refused (false)
  // once Shutdown has begun; the call then does nothing more.
  class Call {
   public:
    explicit Call(CZorDownload& owner) : owner_(owner.EnterCall() ? &owner : nullptr) {}
    ~Call() {
      if (owner_) owner_->LeaveCall();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    explicit operator bool() const { return owner_ != nullptr; }

   private:
    CZorDownload* owner_;
  };

 private:
  bool EnterCall();
  // The call's last touch of this object.
  void LeaveCall();

  CZorThreadPool& pool_;
  CZorCfgSSL ssl_;
  CZorCfgProxy proxy_;
  std::atomic<bool> poolUsed_{false};
  std::mutex callsMutex_;
  std::condition_variable callsEnded_;
  std::size_t calls_ = 0;
  bool shuttingDown_ = false;
};
