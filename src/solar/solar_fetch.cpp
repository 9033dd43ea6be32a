#include "solar/solar_fetch.hpp"

#include <cctype>
#include <memory>

#include "core/version.hpp"
#include "host/file_store.hpp"
#include "solar/curl_library.hpp"

namespace quorix {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string secondsText(std::chrono::milliseconds ms) {
  const long long tenths = (ms.count() + 50) / 100;
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s + (tenths == 10 ? " second" : " seconds");
}

std::string bytesLimitText(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

FetchAnswer readFileAnswer(const std::string& path, const FetchLimits& limits) {
  const DataFileRead file = readDataFile(path, limits.maxBytes);
  if (file.problem == DataFileProblem::none && file.bytes) return {file.bytes, {}};
  if (file.problem == DataFileProblem::missing) return {std::nullopt, "no such file"};
  return {std::nullopt, dataFileProblemText(file.problem, limits.maxBytes)};
}

// A file:// URL's path, its %XX escapes decoded.
std::string filePathOf(const std::string& url) {
  std::string path = url.substr(std::string_view("file://").size());
  if (startsWith(path, "localhost/")) path.erase(0, std::string_view("localhost").size());
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  return decoded;
}

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

std::string curlFault(const CurlLibrary& curl, CURLcode code, const Transfer& t, const FetchLimits& limits) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return "the server's name could not be looked up (no network, or a wrong name)";
    case CURLE_COULDNT_RESOLVE_PROXY: return "the proxy's name could not be looked up";
    case CURLE_COULDNT_CONNECT: return "no connection to the server (it is down, or the network is)";
    case CURLE_OPERATION_TIMEDOUT: return "no whole answer within " + secondsText(limits.total);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "the answer was cut short";
    case CURLE_FILESIZE_EXCEEDED: return "the answer is " + bytesLimitText(limits.maxBytes);
    case CURLE_WRITE_ERROR:
      if (t.tooLarge) return "the answer is " + bytesLimitText(limits.maxBytes);
      break;
    default: break;
  }
  return curl.easy_strerror(code);
}

void fetchOverNetwork(const std::vector<std::size_t>& which, const std::vector<std::string>& addresses,
                      const FetchLimits& limits, std::vector<FetchAnswer>& answers) {
  std::string missing;
  const CurlLibrary* library = loadCurl(missing);
  if (library == nullptr) {
    for (const std::size_t i : which) answers[i].fault = missing;
    return;
  }
  const CurlLibrary& curl = *library;
  const auto easyCleanup = [&curl](CURL* h) { curl.easy_cleanup(h); };
  const auto multiCleanup = [&curl](CURLM* m) { curl.multi_cleanup(m); };
  std::unique_ptr<CURLM, decltype(multiCleanup)> multi(curl.multi_init(), multiCleanup);
  std::vector<std::unique_ptr<CURL, decltype(easyCleanup)>> handles;
  std::vector<Transfer> transfers(which.size());
  static const std::string agent = versionLine("quorix87");
  for (std::size_t k = 0; k < which.size(); ++k) {
    CURL* h = curl.easy_init();
    handles.emplace_back(h, easyCleanup);
    transfers[k].maxBytes = limits.maxBytes;
    curl.easy_setopt(h, CURLOPT_URL, addresses[which[k]].c_str());
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
    curl.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl.easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(h, CURLOPT_USERAGENT, agent.c_str());
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, keepBody);
    curl.easy_setopt(h, CURLOPT_WRITEDATA, &transfers[k]);
    // The handle carries its transfer's index, read back when it is done.
    curl.easy_setopt(h, CURLOPT_PRIVATE, reinterpret_cast<char*>(k));  // NOLINT(performance-no-int-to-ptr)
    curl.multi_add_handle(multi.get(), h);
  }
  int running = 0;
  do {
    if (curl.multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running > 0) curl.multi_poll(multi.get(), nullptr, 0, 200, nullptr);
  } while (running > 0);
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi.get(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* tag = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &tag);
    const auto k = reinterpret_cast<std::size_t>(tag);
    FetchAnswer& answer = answers[which[k]];
    if (msg->data.result != CURLE_OK) {
      answer.fault = curlFault(curl, msg->data.result, transfers[k], limits);
      continue;
    }
    long status = 0;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
      answer.fault = "HTTP " + std::to_string(status);
      continue;
    }
    answer.fault.clear();
    answer.bytes = std::move(transfers[k].body);
  }
  for (auto& h : handles) curl.multi_remove_handle(multi.get(), h.get());
}

}  // namespace

bool isNetworkAddress(const std::string& address) {
  return startsWith(address, "http://") || startsWith(address, "https://");
}

std::vector<FetchAnswer> fetchAll(const std::vector<std::string>& addresses, const FetchLimits& limits) {
  std::vector<FetchAnswer> answers(addresses.size());
  std::vector<std::size_t> network;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (isNetworkAddress(addresses[i])) {
      network.push_back(i);
      answers[i].fault = "no answer";  // until the transfer says otherwise
    } else if (startsWith(addresses[i], "file://")) {
      answers[i] = readFileAnswer(filePathOf(addresses[i]), limits);
    } else {
      answers[i] = readFileAnswer(addresses[i], limits);
    }
  }
  if (!network.empty()) fetchOverNetwork(network, addresses, limits, answers);
  return answers;
}

}  // namespace quorix
