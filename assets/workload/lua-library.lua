-- The Lua workload's library: a JSON reader and a small Mustache renderer, both
-- in plain Lua 5.3 so the interpreter does all the work. Run before
-- lua-workload.lua in a fresh state; it defines the globals json and mustache.

json = {}

-- The value of JSON null (distinct from a missing key).
json.null = setmetatable({}, {__tostring = function() return "null" end})

local escapes = {
  ['"'] = '"', ['\\'] = '\\', ['/'] = '/',
  b = '\b', f = '\f', n = '\n', r = '\r', t = '\t',
}

local function skip_space(s, i)
  local _, e = string.find(s, "^[ \n\r\t]*", i)
  return e + 1
end

local function fail(what, i)
  error("json: " .. what .. " at byte " .. i, 0)
end

local function read_string(s, i)
  local parts = {}
  local j = i + 1
  while true do
    local k = string.find(s, '["\\]', j)
    if not k then fail("unterminated string", i) end
    if k > j then parts[#parts + 1] = string.sub(s, j, k - 1) end
    if string.sub(s, k, k) == '"' then
      return table.concat(parts), k + 1
    end
    local e = string.sub(s, k + 1, k + 1)
    if e == "u" then
      local hex = string.sub(s, k + 2, k + 5)
      if not string.match(hex, "^%x%x%x%x$") then fail("bad \\u escape", k) end
      local code = tonumber(hex, 16)
      j = k + 6
      -- A surrogate pair stands for one code point above the basic plane.
      if code >= 0xD800 and code <= 0xDBFF and string.sub(s, j, j + 1) == "\\u" then
        local low = tonumber(string.sub(s, j + 2, j + 5), 16)
        if low and low >= 0xDC00 and low <= 0xDFFF then
          code = 0x10000 + (code - 0xD800) * 0x400 + (low - 0xDC00)
          j = j + 6
        end
      end
      parts[#parts + 1] = utf8.char(code)
    else
      local r = escapes[e]
      if not r then fail("bad escape", k) end
      parts[#parts + 1] = r
      j = k + 2
    end
  end
end

local function read_number(s, i)
  local text = string.match(s, "^-?%d+%.?%d*[eE]?[-+]?%d*", i)
  local value = text and tonumber(text)
  if not value then fail("bad value", i) end
  return value, i + #text
end

local read_value

local function read_object(s, i)
  local object = {}
  i = skip_space(s, i + 1)
  if string.sub(s, i, i) == "}" then return object, i + 1 end
  while true do
    if string.sub(s, i, i) ~= '"' then fail("expected a key", i) end
    local key
    key, i = read_string(s, i)
    i = skip_space(s, i)
    if string.sub(s, i, i) ~= ":" then fail("expected ':'", i) end
    object[key], i = read_value(s, i + 1)
    i = skip_space(s, i)
    local c = string.sub(s, i, i)
    if c == "}" then return object, i + 1 end
    if c ~= "," then fail("expected ',' or '}'", i) end
    i = skip_space(s, i + 1)
  end
end

local function read_array(s, i)
  local array = {}
  i = skip_space(s, i + 1)
  if string.sub(s, i, i) == "]" then return array, i + 1 end
  while true do
    array[#array + 1], i = read_value(s, i)
    i = skip_space(s, i)
    local c = string.sub(s, i, i)
    if c == "]" then return array, i + 1 end
    if c ~= "," then fail("expected ',' or ']'", i) end
    i = i + 1
  end
end

read_value = function(s, i)
  i = skip_space(s, i)
  local c = string.sub(s, i, i)
  if c == "{" then return read_object(s, i) end
  if c == "[" then return read_array(s, i) end
  if c == '"' then return read_string(s, i) end
  if string.sub(s, i, i + 3) == "true" then return true, i + 4 end
  if string.sub(s, i, i + 4) == "false" then return false, i + 5 end
  if string.sub(s, i, i + 3) == "null" then return json.null, i + 4 end
  return read_number(s, i)
end

-- The value of the JSON text s; raises an error naming the byte where the text
-- stops making sense.
function json.decode(s)
  local value, i = read_value(s, 1)
  i = skip_space(s, i)
  if i <= #s then fail("text after the value", i) end
  return value
end

mustache = {}

local html_escapes = {
  ["&"] = "&amp;", ["<"] = "&lt;", [">"] = "&gt;", ['"'] = "&quot;", ["'"] = "&#39;",
}

local function escape_html(s)
  return (string.gsub(s, "[&<>\"']", html_escapes))
end

-- The template as a list of literal strings and tag nodes; sections hold their
-- own lists.
local function parse(template)
  local root = {}
  local current = root
  local open = {}
  local pos = 1
  while true do
    local s = string.find(template, "{{", pos, true)
    if not s then
      if pos <= #template then current[#current + 1] = string.sub(template, pos) end
      break
    end
    if s > pos then current[#current + 1] = string.sub(template, pos, s - 1) end
    local kind, name, after
    if string.sub(template, s + 2, s + 2) == "{" then
      local close = string.find(template, "}}}", s + 3, true)
      if not close then error("mustache: unclosed tag at byte " .. s, 0) end
      kind, name, after = "&", string.sub(template, s + 3, close - 1), close + 3
    else
      local close = string.find(template, "}}", s + 2, true)
      if not close then error("mustache: unclosed tag at byte " .. s, 0) end
      local body = string.sub(template, s + 2, close - 1)
      local sigil = string.sub(body, 1, 1)
      if sigil == "#" or sigil == "^" or sigil == "/" or sigil == "!" or sigil == "&" then
        kind, name = sigil, string.sub(body, 2)
      else
        kind, name = "name", body
      end
      after = close + 2
    end
    name = string.match(name, "^%s*(.-)%s*$")
    if kind == "#" or kind == "^" then
      local node = {kind = kind, name = name, children = {}}
      current[#current + 1] = node
      open[#open + 1] = {node = node, list = current}
      current = node.children
    elseif kind == "/" then
      local top = open[#open]
      if not top or top.node.name ~= name then
        error("mustache: unexpected {{/" .. name .. "}}", 0)
      end
      open[#open] = nil
      current = top.list
    elseif kind ~= "!" then
      current[#current + 1] = {kind = kind, name = name}
    end
    pos = after
  end
  if #open > 0 then error("mustache: unclosed section " .. open[#open].node.name, 0) end
  return root
end

-- The value of a (dotted) name, looked up from the innermost context out.
local function lookup(stack, name)
  if name == "." then return stack[#stack] end
  local first, rest = string.match(name, "^([^.]+)%.?(.*)$")
  for i = #stack, 1, -1 do
    local context = stack[i]
    if type(context) == "table" and context[first] ~= nil then
      local value = context[first]
      for part in string.gmatch(rest, "[^.]+") do
        if type(value) ~= "table" then return nil end
        value = value[part]
      end
      return value
    end
  end
  return nil
end

local function is_list(value)
  return type(value) == "table" and (value[1] ~= nil or next(value) == nil)
end

local function is_truthy(value)
  if value == nil or value == false or value == json.null then return false end
  if type(value) == "table" and next(value) == nil then return false end
  return true
end

local function text_of(value)
  if math.type(value) == "float" and value == math.floor(value) then
    return string.format("%d", value)
  end
  return tostring(value)
end

local function render(nodes, stack, out)
  for _, node in ipairs(nodes) do
    if type(node) == "string" then
      out[#out + 1] = node
    elseif node.kind == "name" or node.kind == "&" then
      local value = lookup(stack, node.name)
      if value ~= nil and value ~= json.null then
        local text = text_of(value)
        out[#out + 1] = node.kind == "&" and text or escape_html(text)
      end
    else
      local value = lookup(stack, node.name)
      if node.kind == "^" then
        if not is_truthy(value) then render(node.children, stack, out) end
      elseif is_list(value) then
        for _, item in ipairs(value) do
          stack[#stack + 1] = item
          render(node.children, stack, out)
          stack[#stack] = nil
        end
      elseif is_truthy(value) then
        stack[#stack + 1] = value
        render(node.children, stack, out)
        stack[#stack] = nil
      end
    end
  end
end

-- The template rendered with view: {{name}} escaped, {{{name}}} and {{& name}}
-- as they are, {{#name}} sections over lists and true values, {{^name}}
-- inverted sections, {{! comments}}, dotted names and {{.}}.
function mustache.render(template, view)
  local out = {}
  render(parse(template), {view}, out)
  return table.concat(out)
end
