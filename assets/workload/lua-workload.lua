-- The Lua workload's script: lua_workload(json_text, template) reads the
-- processor results and renders the result page's charts: every processor
-- ranked by single-core and by multi-core score, then each vendor's processors
-- by single-core score, with bar widths relative to the chart's best and the
-- figures shown beside each bar.

local function thousands(n)
  local sign, digits = string.match(string.format("%d", n), "^(-?)(%d+)$")
  digits = string.reverse(string.gsub(string.reverse(digits), "(%d%d%d)", "%1,"))
  if string.sub(digits, 1, 1) == "," then digits = string.sub(digits, 2) end
  return sign .. digits
end

-- One chart of processors ranked by scores[key], best first (ties by name).
local function chart(heading, processors, key, reference)
  local rows = {}
  local best = 0
  for _, processor in ipairs(processors) do
    rows[#rows + 1] = processor
    if processor.scores[key] > best then best = processor.scores[key] end
  end
  table.sort(rows, function(a, b)
    if a.scores[key] ~= b.scores[key] then return a.scores[key] > b.scores[key] end
    return a.name < b.name
  end)
  local result = {heading = heading, count = #rows, processors = {}}
  for rank, processor in ipairs(rows) do
    local score = processor.scores[key]
    result.processors[rank] = {
      rank = rank,
      name = processor.name,
      vendor = string.lower(processor.vendor),
      score = thousands(score),
      width = math.floor(score * 100 / best + 0.5),
      per_thread = thousands(math.floor(processor.scores.multi / processor.threads + 0.5)),
      clock = string.format("%.1f GHz", processor.frequency),
      above = score >= reference.score,
      notes = processor.notes,
    }
  end
  if #rows > 0 then result.top = result.processors[1] end
  return result
end

function lua_workload(json_text, template)
  local data = json.decode(json_text)
  local counts = {}
  local by_vendor = {}
  for _, processor in ipairs(data.processors) do
    local vendor = processor.vendor
    counts[vendor] = (counts[vendor] or 0) + 1
    by_vendor[vendor] = by_vendor[vendor] or {}
    table.insert(by_vendor[vendor], processor)
  end
  local vendors = {}
  for vendor in pairs(counts) do vendors[#vendors + 1] = vendor end
  table.sort(vendors)

  local view = {
    title = data.title,
    subtitle = data.subtitle,
    reference = data.reference,
    charts = {
      chart("Single-core", data.processors, "single", data.reference),
      chart("Multi-core", data.processors, "multi", data.reference),
    },
    vendors = {},
  }
  for i, vendor in ipairs(vendors) do
    view.vendors[i] = {name = vendor, count = counts[vendor]}
    table.insert(view.charts, chart(vendor .. " single-core", by_vendor[vendor], "single",
                                    data.reference))
  end
  return mustache.render(template, view)
end
