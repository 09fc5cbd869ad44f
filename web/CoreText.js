// Texts between the page and the core as UTF-8 bytes with their count, so
// that every character, NUL included, crosses (the runtime's own string
// helpers end a text at its first NUL). Runs inside the core's module, where
// its memory and malloc are in scope.

// The text copied into the core's memory: its address, and its byte count
// written to the int at sizeOut. The core frees it.
function stvorTextToCore(text, sizeOut) {
  const bytes = new TextEncoder().encode(text);
  const address = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, address);
  HEAPU8[address + bytes.length] = 0;
  HEAP32[sizeOut >> 2] = bytes.length;
  return address;
}

// The `size` bytes at `address` as a text.
function stvorTextFromCore(address, size) {
  return new TextDecoder().decode(HEAPU8.subarray(address, address + size));
}
