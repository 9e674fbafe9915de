/*
 * Builds the byte strings a run is expected to show, converting each UTF-8 message to code page
 * 866 before any cut, so that the limit counts converted bytes.
 */
#include "verdict_texts.h"

#include "process.h"

namespace checker::testing::texts {

std::string cut_to_255(std::string text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

std::string escaped(const std::string& bytes) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string shown;
  // Unsigned, so that bytes from 0x80 up pass the test below and stay as they are; 0x0A becomes
  // \x0A.
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte != 0x7F) {
      shown.push_back(static_cast<char>(byte));
      continue;
    }
    shown += "\\x";
    shown.push_back(HEX[byte >> 4]);
    shown.push_back(HEX[byte & 15]);
  }
  return shown;
}

std::string about_file(const char* message_utf8, const std::string& name) {
  return cut_to_255(cp866_of(message_utf8) + " (" + name + ")");
}

std::string with_name(const char* message_utf8, const std::string& name) {
  return cut_to_255(cp866_of(message_utf8) + name);
}

std::string console_line(const char* description_utf8, const std::string& comment) {
  // The description stands outside the limit. A 251-byte comment just fits with its spaces and CR
  // LF; at 252 the LF is lost.
  return cp866_of(description_utf8) + cut_to_255(" " + comment + " \r\n");
}

std::string result_file_text(int code, const char* description_utf8, const std::string& comment) {
  return ".Result Number = " + std::to_string(code) + "\r\n" + ".Result Description = " +
         cp866_of(description_utf8) + "\r\n" + ".Check Comments = " + comment + "\r\n";
}

}  // namespace checker::testing::texts
