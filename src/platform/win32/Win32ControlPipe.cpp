#include "platform/win32/Win32ControlPipe.h"

#include <sddl.h>

#include <memory>

namespace {

// Neither side waits long for the other: a client that sends nothing is dropped.
constexpr DWORD kTransferMs = 500;

// An access list with one entry: full access for the user this process runs as.
std::wstring OwnUserOnly() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  const auto buffer = std::make_unique<BYTE[]>(size);
  std::wstring descriptor;
  LPWSTR sid = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer.get(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid)) {
    descriptor = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
  }
  CloseHandle(token);
  return descriptor;
}

}  // namespace

Win32ControlPipe::Win32ControlPipe(std::wstring name, std::size_t longest, Answer answer)
    : name_(std::move(name)), longest_(longest), answer_(std::move(answer)) {
  overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const std::wstring descriptor = OwnUserOnly();
  PSECURITY_DESCRIPTOR security = nullptr;
  if (!overlapped_.hEvent || descriptor.empty() ||
      !ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1,
                                                            &security, nullptr)) {
    return;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
  // The first instance only: a pipe of that name made by anyone else first is not joined.
  pipe_ = CreateNamedPipeW(
      name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64, 64, 0,
      &attributes);
  LocalFree(security);
  if (pipe_ != INVALID_HANDLE_VALUE) awaitClient();
}

Win32ControlPipe::~Win32ControlPipe() {
  if (pipe_ != INVALID_HANDLE_VALUE) {
    CancelIo(pipe_);
    CloseHandle(pipe_);
  }
  if (overlapped_.hEvent) CloseHandle(overlapped_.hEvent);
}

void Win32ControlPipe::awaitClient() {
  for (;;) {
    ResetEvent(overlapped_.hEvent);
    connected_ = false;
    if (ConnectNamedPipe(pipe_, &overlapped_)) break;
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) return;
    // A client that connected between the last disconnection and this call is there already;
    // one that has gone again already leaves the pipe to be disconnected first.
    if (error == ERROR_NO_DATA) {
      DisconnectNamedPipe(pipe_);
      continue;
    }
    if (error != ERROR_PIPE_CONNECTED) return;
    break;
  }
  connected_ = true;
  SetEvent(overlapped_.hEvent);
}

DWORD Win32ControlPipe::transfer(bool write, void* data, DWORD size) {
  ResetEvent(overlapped_.hEvent);
  DWORD moved = 0;
  const BOOL done = write ? WriteFile(pipe_, data, size, &moved, &overlapped_)
                          : ReadFile(pipe_, data, size, &moved, &overlapped_);
  if (done) return moved;
  if (GetLastError() != ERROR_IO_PENDING) return 0;
  if (WaitForSingleObject(overlapped_.hEvent, kTransferMs) != WAIT_OBJECT_0) {
    CancelIo(pipe_);
    GetOverlappedResult(pipe_, &overlapped_, &moved, TRUE);
    return 0;
  }
  return GetOverlappedResult(pipe_, &overlapped_, &moved, FALSE) ? moved : 0;
}

void Win32ControlPipe::serveOne() {
  DWORD unused = 0;
  if (connected_ || GetOverlappedResult(pipe_, &overlapped_, &unused, FALSE)) {
    std::string message;
    char c;
    while (message.size() <= longest_ && transfer(false, &c, 1) == 1) {
      message += c;
      if (c == '\n') break;
    }
    if (auto reply = answer_(message)) {
      transfer(true, reply->data(), static_cast<DWORD>(reply->size()));
      // Until the client has read it and gone: a disconnection drops what it has not read.
      transfer(false, &c, 1);
    }
  }
  DisconnectNamedPipe(pipe_);
  awaitClient();
}

std::optional<std::string> SendControlRequest(const std::wstring& name, const std::string& request,
                                              std::size_t longest) {
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 2 && pipe == INVALID_HANDLE_VALUE; ++attempt) {
    pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    // Another client is being answered: the program takes this one next.
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY) {
      WaitNamedPipeW(name.c_str(), 5000);
    } else if (pipe == INVALID_HANDLE_VALUE) {
      return std::nullopt;
    }
  }
  if (pipe == INVALID_HANDLE_VALUE) return std::nullopt;
  DWORD moved = 0;
  WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &moved, nullptr);
  std::string reply;
  char c;
  while (reply.size() <= longest && ReadFile(pipe, &c, 1, &moved, nullptr) && moved == 1) {
    reply += c;
    if (c == '\n') break;
  }
  CloseHandle(pipe);
  return reply;
}
